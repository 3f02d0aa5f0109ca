import type { Document } from '../document/document';
import { findLayer } from '../document/layerTree';
import type { Terrain } from '../document/terrain';
import { jsonValueText, plainValueText } from '../document/plainValueText';

export const minTerrainTile = 4;
export const maxTerrainSide = 256;

/** The fields that tie a terrain to its base block, as an op or a file gives them. */
export interface TerrainBaseFields {
  tile: unknown;
  baseLayerId: unknown;
  baseX: unknown;
  baseY: unknown;
}

/** The first reason the tile size, base position or base layer cannot hold, or null. */
export function validateTerrainBase(document: Pick<Document, 'layers'>, base: TerrainBaseFields): string | null {
  const { tile, baseLayerId, baseX, baseY } = base;
  if (!Number.isInteger(tile) || (tile as number) < minTerrainTile) {
    return `the tile size must be an integer >= ${minTerrainTile}px (got ${jsonValueText(tile)})`;
  }
  if ((tile as number) % 2 !== 0) return `the tile size must be even (got ${tile as number}px) — a quadrant is t/2`;
  if (!Number.isInteger(baseX) || !Number.isInteger(baseY)) {
    return `the base position must be integers (got ${jsonValueText(baseX)}, ${jsonValueText(baseY)})`;
  }
  const layer = typeof baseLayerId === 'string' ? findLayer(document, baseLayerId) : undefined;
  if (!layer) return `unknown base layer: ${plainValueText(baseLayerId)}`;
  if (layer.kind === 'group') return `the base layer must be an image layer: ${layer.name}`;
  return null;
}

/** The first of cols and rows that is not an integer 1..256, as a message, or null. */
export function validateTerrainSize(cols: unknown, rows: unknown): string | null {
  for (const [side, value] of [
    ['cols', cols],
    ['rows', rows],
  ] as const) {
    if (!Number.isInteger(value) || (value as number) < 1 || (value as number) > maxTerrainSide) {
      return `${side} must be an integer 1..${maxTerrainSide} (got ${jsonValueText(value)})`;
    }
  }
  return null;
}

/** Why the terrain cannot be assembled, or null: its base must hold and its block lie wholly on the canvas. */
export function validateTerrain(
  document: Pick<Document, 'width' | 'height' | 'layers'>,
  terrain: Terrain,
): string | null {
  const baseError = validateTerrainBase(document, terrain);
  if (baseError) return baseError;
  const { tile, baseX, baseY } = terrain;
  if (baseX < 0 || baseY < 0 || baseX + 2 * tile > document.width || baseY + 3 * tile > document.height) {
    return `the ${2 * tile}x${3 * tile} base block at (${baseX}, ${baseY}) is not fully on the canvas`;
  }
  return null;
}
