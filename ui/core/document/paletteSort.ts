import { plainValueText } from './plainValueText';
import { unpackRgba } from './color';
import { rgbToOkhsl } from './okhslColor';
import type { Palette, PaletteCell } from './palette';
import { effectiveColor, type PaletteVariant } from './paletteVariant';

export const paletteSortKeys = ['hue', 'saturation', 'lightness', 'alpha', 'reverse'] as const;

export type PaletteSortKey = (typeof paletteSortKeys)[number];

/** A slot and the grid cell it moves to. */
export interface SlotCell {
  index: number;
  cell: PaletteCell;
}

function compareCellsByRow(first: PaletteCell, second: PaletteCell): number {
  return first.y - second.y || first.x - second.x;
}

function compareTuples(first: readonly number[], second: readonly number[]): number {
  for (let i = 0; i < first.length; i++) {
    if (first[i] !== second[i]) return first[i] < second[i] ? -1 : 1;
  }
  return 0;
}

/** Greys have no meaningful hue; a hue sort puts them after the hued colours. */
const greySaturation = 0.01;

function colorSortTuple(
  palette: Palette,
  variant: PaletteVariant | null,
  slot: number,
  by: Exclude<PaletteSortKey, 'reverse'>,
): number[] {
  const { r, g, b, a } = unpackRgba(effectiveColor(palette, variant, slot));
  const { h, s, l } = rgbToOkhsl(r, g, b);
  switch (by) {
    case 'hue':
      return s < greySaturation ? [1, l, 0, 0] : [0, h, l, s];
    case 'saturation':
      return [s, l, h];
    case 'lightness':
      return [l, h, s];
    case 'alpha':
      return [a, l, h, s];
  }
}

/**
 * Re-deals the grid cells of the listed placed slots in the order of a sort
 * key. The set of cells stays the same and slot numbers (so pixels) do not
 * change; only which slot sits in which cell does. Tray slots and repeats are
 * ignored. Returns the pairs, or the refusal text.
 */
export function sortPlacedColors(
  palette: Palette,
  variant: PaletteVariant | null,
  slots: readonly number[],
  by: PaletteSortKey,
): SlotCell[] | string {
  const seen = new Set<number>();
  const placed: number[] = [];
  for (const slot of slots) {
    if (!Number.isInteger(slot) || slot < 1 || slot >= palette.colors.length) {
      return `index out of range: ${plainValueText(slot)}`;
    }
    if (seen.has(slot)) continue;
    seen.add(slot);
    if (palette.positions?.[slot]) placed.push(slot);
  }
  if (placed.length < 2) return 'need at least 2 placed colors to sort (tray colors have no cell)';

  const cellOf = (slot: number) => palette.positions?.[slot] as PaletteCell;
  const cells = placed.map(cellOf).sort(compareCellsByRow);

  let ordered: number[];
  if (by === 'reverse') {
    ordered = placed.slice().sort((first, second) => compareCellsByRow(cellOf(first), cellOf(second)));
    ordered.reverse();
  } else {
    const keyed = placed.map((slot) => ({ slot, tuple: colorSortTuple(palette, variant, slot, by) }));
    keyed.sort((first, second) => compareTuples(first.tuple, second.tuple) || first.slot - second.slot);
    ordered = keyed.map((entry) => entry.slot);
  }
  return ordered.map((slot, k) => ({ index: slot, cell: { x: cells[k].x, y: cells[k].y } }));
}
