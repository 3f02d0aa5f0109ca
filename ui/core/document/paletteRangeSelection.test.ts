import { describe, expect, it } from 'vitest';
import type { PaletteCell } from './palette';
import { paletteRangeSelection } from './paletteRangeSelection';

// A 3 × 2 grid: slots 1..6 in reading order; slots 7, 8 and 9 in the tray.
const positions: (PaletteCell | null)[] = [
  null,
  { x: 0, y: 0 },
  { x: 1, y: 0 },
  { x: 2, y: 0 },
  { x: 0, y: 1 },
  { x: 1, y: 1 },
  { x: 2, y: 1 },
];

describe('paletteRangeSelection', () => {
  it.each([
    [1, 5, [1, 2, 4, 5]],
    [5, 1, [5, 4, 2, 1]],
    [3, 4, [3, 2, 1, 6, 5, 4]],
    [4, 3, [4, 5, 6, 1, 2, 3]],
    [2, 2, [2]],
  ])('from placed slot %s to placed slot %s', (a, b, expected) => {
    expect(paletteRangeSelection(positions, 10, a, b)).toEqual(expected);
  });

  it.each([
    [7, 9, [7, 8, 9]],
    [9, 7, [9, 8, 7]],
  ])('from tray slot %s to tray slot %s', (a, b, expected) => {
    expect(paletteRangeSelection(positions, 10, a, b)).toEqual(expected);
  });

  it('skips placed slots between two tray slots', () => {
    const mixed = [null, null, { x: 0, y: 0 }, null];
    expect(paletteRangeSelection(mixed, 4, 1, 3)).toEqual([1, 3]);
  });

  it.each([
    [1, 8],
    [8, 1],
    [0, 3],
    [3, 10],
    [1.5, 3],
  ])('gives null for %s and %s', (a, b) => {
    expect(paletteRangeSelection(positions, 10, a, b)).toBeNull();
  });
});
