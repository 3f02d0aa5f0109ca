import type { Document } from '../document/document';
import type { Terrain } from '../document/terrain';
import { applyPaletteVariant } from './applyPaletteVariant';
import { renderTerrain, terrainSize } from './renderTerrain';

/**
 * The terrain's assembled picture as RGBA, its slots coloured by the palette with the active variant
 * applied; slot 0 stays transparent. Empty (no pixels) when the terrain does not hold.
 */
export function terrainRgba(
  document: Pick<Document, 'width' | 'height' | 'layers' | 'cels' | 'palette'>,
  terrain: Terrain,
  frameId: string,
): { width: number; height: number; rgba: Uint8Array } {
  const { width, height } = terrainSize(terrain);
  const indices = renderTerrain(document, terrain, frameId);
  const rgba = new Uint8Array(indices.length * 4);
  const colors = applyPaletteVariant(document).palette.colors;
  const table = new Uint32Array(256);
  for (let slot = 1; slot < Math.min(256, colors.length); slot++) table[slot] = colors[slot] >>> 0;
  const view = new DataView(rgba.buffer);
  for (let i = 0; i < indices.length; i++) {
    const slot = indices[i];
    if (slot !== 0) view.setUint32(i * 4, table[slot]);
  }
  return { width, height, rgba };
}
