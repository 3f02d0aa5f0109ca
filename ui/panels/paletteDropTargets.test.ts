import { describe, expect, it } from 'vitest';
import type { PaletteCell } from '../core/document/palette';
import { opacityPercent, withOpacity } from './colorOpacity';
import { currentPaletteIndex } from './paletteCurrentIndex';
import { multiDropTargets } from './paletteDropTargets';
import { gridSizeMinimums, shownGridRows } from './paletteGridSize';

// Slots 1..3 on row 0 at columns 0..2, slot 4 at (3, 1), slot 5 in the tray.
const positions: (PaletteCell | null)[] = [null, { x: 0, y: 0 }, { x: 1, y: 0 }, { x: 2, y: 0 }, { x: 3, y: 1 }, null];
const grid = { cols: 4, rows: null };

describe('dropping several palette slots', () => {
  it.each<[string, number[], number, PaletteCell, PaletteCell[] | null]>([
    ['placed slots keep their offsets', [1, 2], 1, { x: 0, y: 2 }, [{ x: 0, y: 2 }, { x: 1, y: 2 }]],
    ['a shift onto cells of moving slots', [1, 2, 3], 2, { x: 2, y: 0 }, [{ x: 1, y: 0 }, { x: 2, y: 0 }, { x: 3, y: 0 }]],
    ['one would leave the grid', [1, 2, 3], 1, { x: 2, y: 3 }, null],
    ['a target held by a slot that stays', [1, 2], 2, { x: 3, y: 1 }, null],
    ['tray slots are laid out in reading order, wrapping', [5, 1], 5, { x: 3, y: 2 }, [{ x: 3, y: 2 }, { x: 0, y: 3 }]],
  ])('%s', (_, moving, pressed, cell, expected) => {
    expect(multiDropTargets(positions, moving, pressed, cell, grid)).toEqual(expected);
  });

  it('keeps a laid-out selection above the row limit', () => {
    expect(multiDropTargets(positions, [5, 1], 5, { x: 3, y: 2 }, { cols: 4, rows: 3 })).toBeNull();
  });
});

describe('palette grid size and colours', () => {
  it('shows the set rows, else one row below the lowest placed slot, at least 4', () => {
    expect(shownGridRows(positions, 7)).toBe(7);
    expect(shownGridRows(positions, null)).toBe(4);
    expect(shownGridRows([null, { x: 0, y: 9 }], null)).toBe(11);
    expect(gridSizeMinimums(positions)).toEqual({ cols: 4, rows: 2 });
    expect(gridSizeMinimums([null])).toEqual({ cols: 1, rows: 1 });
  });

  it.each([
    ['#ff8800', 100, 100, '#ff8800'],
    ['#ff880080', 50, 50, '#ff880080'],
    ['#FF8800', 100, 1, '#ff880003'],
  ])('opacity of %s is %i; at %i it reads %s', (color, percent, set, expected) => {
    expect(opacityPercent(color)).toBe(percent);
    expect(withOpacity(color, set)).toBe(expected);
  });

  it('finds the first slot showing a colour, ignoring case and slot 0', () => {
    expect(currentPaletteIndex(['transparent', '#00ff00', '#ff0000', '#ff0000'], '#FF0000')).toBe(2);
    expect(currentPaletteIndex(['transparent', '#00ff00'], 'transparent')).toBeNull();
  });
});
