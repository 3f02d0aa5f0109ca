import type { Document } from '../../document/document';
import type { Terrain } from '../../document/terrain';
import { countFilledCells } from '../../raster/terrainCells';
import { validateTerrain } from '../../raster/terrainValidation';

/** A terrain as agents read it: its fields, with the filled-cell count in place of the cell bytes. */
export interface TerrainRow extends Omit<Terrain, 'cells'> {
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
