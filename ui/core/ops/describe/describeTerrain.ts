import type { Document } from '../../document/document';
import type { Terrain } from '../../document/terrain';
import { countFilledCells } from '../../raster/terrainCells';
import { validateTerrain } from '../../raster/terrainValidation';

export interface TerrainRow {
  id: string;
  name: string;
  tile: number;
  baseLayerId: string;
  baseX: number;
  baseY: number;
  cols: number;
  rows: number;
  /** The number of filled cells. */
  cells: number;
  /** Why the base block does not hold; present only then. */
  error?: string;
}

export function describeTerrain(document: Pick<Document, 'width' | 'height' | 'layers'>, terrain: Terrain): TerrainRow {
  const row: TerrainRow = {
    id: terrain.id,
    name: terrain.name,
    tile: terrain.tile,
    baseLayerId: terrain.baseLayerId,
    baseX: terrain.baseX,
    baseY: terrain.baseY,
    cols: terrain.cols,
    rows: terrain.rows,
    cells: countFilledCells(terrain.cells),
  };
  const error = validateTerrain(document, terrain);
  if (error !== null) row.error = error;
  return row;
}
