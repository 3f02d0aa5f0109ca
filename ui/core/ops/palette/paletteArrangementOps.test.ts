import { describe, expect, it } from 'vitest';
import type { Palette } from '../../document/palette';
import { executeOp } from '../executeOp';
import { numberedColors, paletteHistory } from './paletteTestDocument';

/** Slots 1..4 on cells (0,0), (1,0), (0,1) and none; slots 5..7 in the tray. */
function arrangedHistory(palette: Partial<Palette> = {}) {
  return paletteHistory({
    palette: {
      colors: numberedColors(8),
      positions: [null, { x: 0, y: 0 }, { x: 1, y: 0 }, { x: 0, y: 1 }],
      ...palette,
    },
  });
}

describe('unrecorded palette edits', () => {
  it.each([
    ['setPaletteColorName', { index: 2, name: '  shadow ' }, (palette: Palette) => palette.names?.[2], 'shadow'],
    ['setPaletteColorName', { index: 2, name: '' }, (palette: Palette) => palette.names?.[2], null],
    ['setPaletteGridCols', { cols: 4 }, (palette: Palette) => palette.gridCols, 4],
    ['setPaletteGridRows', { rows: 2 }, (palette: Palette) => palette.gridRows, 2],
  ])('%s %j is stored in place, moving the revision once and recording nothing', (op, fields, read, expected) => {
    const history = arrangedHistory({ names: [null, null, 'old'] });
    expect(executeOp(history, { op, ...fields })).toMatchObject({ ok: true, changed: 0 });
    expect(read(history.doc.palette)).toBe(expected);
    expect(history.revision).toBe(1);
    expect(history.canUndo).toBe(false);
  });

  it.each([
    ['setPaletteColorName', { index: 2, name: 5 }, 'name must be a string ("" clears the name)'],
    ['setPaletteColorName', { index: 2, name: ` ${'n'.repeat(65)} ` }, 'name too long (max 64 characters)'],
    ['setPaletteGridCols', { cols: 65 }, 'cols must be an integer 1..64, got: 65'],
    ['setPaletteGridRows', { rows: 0.5 }, 'rows must be an integer 1..256, got: 0.5'],
    [
      'setPaletteGridCols',
      { cols: 1 },
      'cannot shrink the grid to 1 columns: 1 placed colors sit beyond it \u2014 move them first',
    ],
    [
      'setPaletteGridRows',
      { rows: 1 },
      'cannot shrink the grid to 1 rows: 1 placed colors sit beyond it \u2014 move them first',
    ],
    ['sortPaletteColors', { indices: 3, by: 'hue' }, 'indices must be an array of palette indices'],
    [
      'sortPaletteColors',
      { indices: [1, 2], by: 'size' },
      'unknown sort key: size (accepted: hue, saturation, lightness, alpha, reverse)',
    ],
    ['sortPaletteColors', { indices: [1, 8], by: 'hue' }, 'index out of range: 8'],
    ['sortPaletteColors', { indices: [1, { toString: 'x' }], by: 'hue' }, 'index out of range: {"toString":"x"}'],
    [
      'sortPaletteColors',
      { indices: [1, 4, 5], by: 'hue' },
      'need at least 2 placed colors to sort (tray colors have no cell)',
    ],
  ])('%s refuses %j', (op, fields, error) => {
    const history = arrangedHistory();
    expect(executeOp(history, { op, ...fields })).toEqual({ ok: false, error });
    expect(history.revision).toBe(0);
  });
});

describe('placePaletteColor', () => {
  const cellsOf = (palette: Palette) => palette.positions?.slice(1, 6);

  it('sends the occupant of a cell to the tray when the slot came from the tray', () => {
    const history = arrangedHistory();
    expect(executeOp(history, { op: 'placePaletteColor', index: 5, cell: { x: 1, y: 0 } })).toEqual({
      ok: true,
      changed: 0,
      index: 5,
    });
    expect(cellsOf(history.doc.palette)).toEqual([{ x: 0, y: 0 }, null, { x: 0, y: 1 }, null, { x: 1, y: 0 }]);
  });

  it('swaps two placed slots, and puts a slot back in the tray', () => {
    const history = arrangedHistory();
    executeOp(history, { op: 'placePaletteColor', index: 1, cell: { x: 0, y: 1 } });
    expect(cellsOf(history.doc.palette)).toEqual([{ x: 0, y: 1 }, { x: 1, y: 0 }, { x: 0, y: 0 }, null, null]);
    executeOp(history, { op: 'placePaletteColor', index: 2, cell: null });
    expect(cellsOf(history.doc.palette)).toEqual([{ x: 0, y: 1 }, null, { x: 0, y: 0 }, null, null]);
  });

  it('checks cells against the pinned grid, or every row below 256 without one', () => {
    const history = arrangedHistory({ gridCols: 4 });
    expect(executeOp(history, { op: 'placePaletteColor', index: 5, cell: { x: 3, y: 255 } })).toMatchObject({
      ok: true,
    });
    expect(executeOp(history, { op: 'setPaletteGridRows', rows: 2 })).toMatchObject({ ok: false });
    executeOp(history, { op: 'placePaletteColor', index: 5, cell: null });
    executeOp(history, { op: 'setPaletteGridRows', rows: 2 });
    expect(executeOp(history, { op: 'placePaletteColor', index: 5, cell: { x: 0, y: 2 } })).toEqual({
      ok: false,
      error: 'cell y out of range: 2 (0..1)',
    });
    expect(executeOp(history, { op: 'placePaletteColor', index: 5, cell: { x: 4, y: 0 } })).toEqual({
      ok: false,
      error: 'cell x out of range: 4 (grid has 4 columns)',
    });
  });
});

describe('sortPaletteColors', () => {
  it('re-deals the cells of the listed placed slots by lightness, and reverses their reading order', () => {
    const colors = [0, 0xffffffff, 0x000000ff, 0x808080ff, 0x404040ff];
    const history = arrangedHistory({ colors, positions: [null, { x: 0, y: 0 }, { x: 1, y: 0 }, { x: 0, y: 1 }] });
    expect(executeOp(history, { op: 'sortPaletteColors', indices: [1, 2, 3, 4, 2], by: 'lightness' })).toEqual({
      ok: true,
      changed: 0,
    });
    expect(history.doc.palette.positions).toEqual([null, { x: 0, y: 1 }, { x: 0, y: 0 }, { x: 1, y: 0 }, null]);
    executeOp(history, { op: 'sortPaletteColors', indices: [1, 2], by: 'reverse' });
    expect(history.doc.palette.positions?.slice(1, 3)).toEqual([
      { x: 0, y: 0 },
      { x: 0, y: 1 },
    ]);
    expect(history.canUndo).toBe(false);
  });
});
