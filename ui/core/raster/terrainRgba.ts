import type { Document } from '../document/document';
import type { Terrain } from '../document/terrain';
import { applyPaletteVariant } from './applyPaletteVariant';
import { renderTerrainArea, terrainSize, type TerrainArea } from './renderTerrain';

type TerrainSource = Pick<Document, 'width' | 'height' | 'layers' | 'cels' | 'palette'>;

/**
 * One rectangle of the terrain's assembled picture as RGBA (the whole picture when no area is
 * given), its slots coloured by the palette with the active variant applied; slot 0 stays
 * transparent. Empty (no pixels) when the terrain does not hold.
 */
export function terrainRgba(
  document: TerrainSource,
  terrain: Terrain,
  frameId: string,
  area: TerrainArea = { x: 0, y: 0, ...terrainSize(terrain) },
): { width: number; height: number; rgba: Uint8Array } {
  const indices = renderTerrainArea(document, terrain, frameId, area);
  const rgba = new Uint8Array(indices.length * 4);
  const colors = applyPaletteVariant(document).palette.colors;
  const table = new Uint32Array(256);
  for (let slot = 1; slot < Math.min(256, colors.length); slot++) table[slot] = colors[slot] >>> 0;
  const view = new DataView(rgba.buffer);
  for (let i = 0; i < indices.length; i++) {
    const slot = indices[i];
    if (slot !== 0) view.setUint32(i * 4, table[slot]);
  }
  return { width: area.width, height: area.height, rgba };
}

/**
 * The part of the picture that changes when the cells go from `before` to `after`, in pixels: the
 * changed cells and their neighbours, whose joins follow them. Null when no cell changed.
 */
export function changedTerrainArea(before: Uint8Array, after: Uint8Array, cols: number, rows: number, tile: number): TerrainArea | null {
  let minX = cols;
  let minY = rows;
  let maxX = -1;
  let maxY = -1;
  for (let index = 0; index < after.length; index++) {
    if (before[index] === after[index]) continue;
    const x = index % cols;
    const y = Math.floor(index / cols);
    minX = Math.min(minX, x);
    maxX = Math.max(maxX, x);
    minY = Math.min(minY, y);
    maxY = Math.max(maxY, y);
  }
  if (maxX < 0) return null;
  const left = Math.max(0, minX - 1);
  const top = Math.max(0, minY - 1);
  const right = Math.min(cols - 1, maxX + 1);
  const bottom = Math.min(rows - 1, maxY + 1);
  return { x: left * tile, y: top * tile, width: (right - left + 1) * tile, height: (bottom - top + 1) * tile };
}
