import type { Slice } from '../core/document/slice';
import type { Terrain } from '../core/document/terrain';

/** What the terrain dialog answers: a terrain's name, base block and grid. */
export type TerrainForm = Pick<Terrain, 'name' | 'tile' | 'baseLayerId' | 'baseX' | 'baseY' | 'cols' | 'rows'>;

/** The tile sides the dialog's stepper offers. */
export const terrainTileLimits = { min: 4, max: 96, step: 2 } as const;
const defaultTile = 16;
const defaultGridSide = 16;
const maxGridSide = 256;

export interface TerrainFormSource {
  editing: Terrain | null;
  slices: readonly Pick<Slice, 'x' | 'y' | 'w' | 'h'>[];
  terrainCount: number;
  /** The image layers, in the document's order. */
  imageLayerIds: readonly string[];
  activeLayerId: string;
}

/** The name a new terrain gets when the field is left blank. */
export const newTerrainName = (terrainCount: number) => `Terrain ${terrainCount + 1}`;

/** A slice shaped like a base block: 2 × 3 tiles whose side is even, so its quadrants are whole pixels. */
function isBaseBlockShape(slice: Pick<Slice, 'w' | 'h'>): boolean {
  return slice.w * 3 === slice.h * 2 && (slice.w / 2) % 2 === 0;
}

const clampTile = (tile: number) => Math.min(terrainTileLimits.max, Math.max(terrainTileLimits.min, tile));

/** The form as the dialog opens: the edited terrain's fields, or a new terrain's guesses. */
export function terrainFormDefaults(source: TerrainFormSource): TerrainForm {
  const { editing } = source;
  if (editing) {
    const { name, tile, baseLayerId, baseX, baseY, cols, rows } = editing;
    return { name, tile: clampTile(tile), baseLayerId, baseX, baseY, cols, rows };
  }
  const block = source.slices.find(isBaseBlockShape);
  const baseLayerId = source.imageLayerIds.includes(source.activeLayerId) ? source.activeLayerId : (source.imageLayerIds[0] ?? '');
  return {
    name: newTerrainName(source.terrainCount),
    tile: clampTile(block ? block.w / 2 : defaultTile),
    baseLayerId,
    baseX: block ? block.x : 0,
    baseY: block ? block.y : 0,
    cols: defaultGridSide,
    rows: defaultGridSide,
  };
}

/** A base position field as typed: digits and minus signs only. */
export const baseOffsetText = (typed: string) => typed.replace(/[^0-9-]/g, '');

/** A base position field's value: the rounded number, 0 when it is none. */
export function readBaseOffset(text: string): number {
  const value = Math.round(Number(text));
  return Number.isFinite(value) ? value : 0;
}

/** A grid field as typed: digits only. */
export const gridSideText = (typed: string) => typed.replace(/[^0-9]/g, '');

/** A grid field's value: 1..256, and 16 when empty or 0. */
export function readGridSide(text: string): number {
  const value = Math.round(Number(text));
  if (!Number.isFinite(value) || value === 0) return defaultGridSide;
  return Math.min(maxGridSide, Math.max(1, value));
}

/** The base block (2 × 3 tiles at x, y) lies wholly on the canvas. */
export function baseBlockFits(x: number, y: number, tile: number, canvas: { width: number; height: number }): boolean {
  return x >= 0 && y >= 0 && x + 2 * tile <= canvas.width && y + 3 * tile <= canvas.height;
}

/** The form the dialog answers: a blank name becomes the next free default. */
export function answeredTerrainForm(form: TerrainForm, terrainCount: number): TerrainForm {
  const name = form.name.trim();
  return { ...form, name: name === '' ? newTerrainName(terrainCount) : name };
}
