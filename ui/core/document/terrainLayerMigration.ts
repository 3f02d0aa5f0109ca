import { maxCanvasSide } from './canvasSideLimit';
import { isFileObject, type FileFields } from './fileValueChecks';
import type { Layer } from './layer';
import { newId } from './recordId';
import type { Terrain } from './terrain';
import { validateTerrainBase, validateTerrainSize } from '../raster/terrainValidation';

/*
 * Older files kept a terrain as a layer of kind "terrain" whose first-frame
 * cel held the cells instead of pixels, one cell per tile of the canvas.
 * Such layers become terrains of their own and leave the layer list.
 */

/** A terrain layer whose base holds; its cells arrive later from its first-frame cel. */
export interface TerrainLayer {
  name: string;
  tile: number;
  baseLayerId: string;
  baseX: number;
  baseY: number;
  cols: number;
  rows: number;
  cells: Uint8Array | null;
}

interface TerrainLayerContext {
  /** The stored layers that are not terrain layers: a base must be one of them. */
  baseCandidates: { layers: Layer[] };
  width: number;
  height: number;
}

function acceptedTerrainLayer(stored: unknown, own: Layer, context: TerrainLayerContext): TerrainLayer | null {
  if (!isFileObject(stored) || stored.baseLayerId === own.id) return null;
  const base = { tile: stored.tile, baseLayerId: stored.baseLayerId, baseX: stored.baseX, baseY: stored.baseY };
  if (validateTerrainBase(context.baseCandidates, base) !== null) return null;
  const { tile, baseLayerId, baseX, baseY } = base as { tile: number; baseLayerId: string; baseX: number; baseY: number };
  // A tile wider than any canvas can never show, and would only make the grid degenerate.
  if (tile > maxCanvasSide) return null;
  const cols = Math.ceil(context.width / tile);
  const rows = Math.ceil(context.height / tile);
  if (validateTerrainSize(cols, rows) !== null) return null;
  return { name: own.name, tile, baseLayerId, baseX, baseY, cols, rows, cells: null };
}

/**
 * The stored layers of kind "terrain", by position, with what each holds:
 * a `TerrainLayer` when its base holds against the other stored layers and
 * its grid stays within bounds, else null (it is removed all the same).
 */
export function terrainLayersFromFile(
  entries: readonly FileFields[],
  layers: readonly Layer[],
  width: number,
  height: number,
): Map<number, TerrainLayer | null> {
  const found = new Map<number, TerrainLayer | null>();
  const isTerrain = entries.map((entry) => entry.kind === 'terrain');
  if (!isTerrain.includes(true)) return found;
  const context: TerrainLayerContext = {
    baseCandidates: { layers: layers.filter((_, position) => !isTerrain[position]) },
    width,
    height,
  };
  entries.forEach((entry, position) => {
    if (isTerrain[position]) found.set(position, acceptedTerrainLayer(entry.terrain, layers[position], context));
  });
  return found;
}

/** The terrain a migrated layer becomes; all cells empty when it had no first-frame cel. */
export function migratedTerrain(layer: TerrainLayer): Terrain {
  const { name, tile, baseLayerId, baseX, baseY, cols, rows, cells } = layer;
  return {
    id: newId('terrain'),
    name,
    tile,
    baseLayerId,
    baseX,
    baseY,
    cols,
    rows,
    cells: cells ?? new Uint8Array(cols * rows),
  };
}
