import type { Color } from './color';
import { cloneVariants, type PaletteVariant } from './paletteVariant';

/** A cell of the palette panel's grid. */
export interface PaletteCell {
  x: number;
  y: number;
}

/**
 * The colour model of a document: pixels hold slots of this palette. Slot 0
 * is the reserved transparent slot and always holds 0.
 */
export interface Palette {
  colors: Color[];
  /** Per slot, null = unnamed; may be shorter than `colors`. */
  names?: (string | null)[];
  /** Per slot, null = not placed (the slot sits in the tray); may be shorter than `colors`. */
  positions?: (PaletteCell | null)[];
  /** 1..64; absent = 16. */
  gridCols?: number;
  /** 1..256; absent = no limit below 256. */
  gridRows?: number;
  /** At most 16. */
  variants?: PaletteVariant[];
  /** The variant that display and export use; absent = the base colours. */
  activeVariantId?: string;
}

/** One byte per pixel, so a palette holds at most 256 slots. */
export const paletteSlotLimit = 256;

const defaultGridCols = 16;

/** The bounds of a stored grid size; a palette without a row count may use every row below the limit. */
export const maxGridCols = 64;
export const maxGridRows = 256;

export function emptyPalette(): Palette {
  return { colors: [0] };
}

export function clonePalette(palette: Palette): Palette {
  const copy: Palette = { colors: palette.colors.slice() };
  if (palette.names !== undefined) copy.names = palette.names.slice();
  if (palette.positions !== undefined) {
    copy.positions = palette.positions.map((cell) => (cell ? { x: cell.x, y: cell.y } : null));
  }
  if (palette.gridCols !== undefined) copy.gridCols = palette.gridCols;
  if (palette.gridRows !== undefined) copy.gridRows = palette.gridRows;
  if (palette.variants !== undefined) copy.variants = cloneVariants(palette.variants);
  if (palette.activeVariantId !== undefined) copy.activeVariantId = palette.activeVariantId;
  return copy;
}

/** The name of every slot, null where none is stored. */
export function slotNames(palette: Palette): (string | null)[] {
  return palette.colors.map((_, slot) => palette.names?.[slot] ?? null);
}

/** The grid cell of every slot, null where the slot is not placed. */
export function slotPositions(palette: Palette): (PaletteCell | null)[] {
  return palette.colors.map((_, slot) => palette.positions?.[slot] ?? null);
}

export function effectiveGridCols(palette: Palette): number {
  return palette.gridCols ?? defaultGridCols;
}

export function effectiveGridRows(palette: Palette): number {
  return palette.gridRows ?? maxGridRows;
}
