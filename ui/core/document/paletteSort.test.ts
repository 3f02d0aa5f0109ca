import { describe, expect, it } from 'vitest';
import { packRgba, parseHexColor } from './color';
import type { Palette, PaletteCell } from './palette';
import { paletteSortKeys, sortPlacedColors, type SlotCell } from './paletteSort';

function cellsOf(result: SlotCell[] | string): Map<number, PaletteCell> {
  if (typeof result === 'string') throw new Error(result);
  return new Map(result.map((pair) => [pair.index, pair.cell]));
}

// Slots laid out in reading order: 1 at (0,0), 2 at (1,0), 3 at (0,1), 4 at (1,1); slot 5 in the tray.
function paletteOf(...hex: string[]): Palette {
  return {
    colors: [0, ...hex.map((text) => parseHexColor(text))],
    positions: [null, { x: 0, y: 0 }, { x: 1, y: 0 }, { x: 0, y: 1 }, { x: 1, y: 1 }, null],
  };
}

describe('sortPlacedColors', () => {
  it('lists the five keys', () => {
    expect(paletteSortKeys).toEqual(['hue', 'saturation', 'lightness', 'alpha', 'reverse']);
  });

  it('puts greys after every hued colour by hue, darkest grey first', () => {
    // Grey hue reads 0, lower than every hue here, yet greys go last.
    const palette = paletteOf('#ffffff', '#0000ff', '#000000', '#ff0000');
    const cells = cellsOf(sortPlacedColors(palette, null, [1, 2, 3, 4], 'hue'));
    expect(cells.get(4)).toEqual({ x: 0, y: 0 }); // red, hue ≈ 0.08
    expect(cells.get(2)).toEqual({ x: 1, y: 0 }); // blue, hue ≈ 0.73
    expect(cells.get(3)).toEqual({ x: 0, y: 1 }); // black
    expect(cells.get(1)).toEqual({ x: 1, y: 1 }); // white
  });

  it('keeps slot order between identical colours', () => {
    const palette = paletteOf('#808080', '#336699', '#336699', '#000000');
    const cells = cellsOf(sortPlacedColors(palette, null, [4, 3, 2, 1], 'lightness'));
    expect(cells.get(2)!.y * 2 + cells.get(2)!.x).toBeLessThan(cells.get(3)!.y * 2 + cells.get(3)!.x);
  });

  it('sorts by what the given variant shows', () => {
    const palette = paletteOf('#101010', '#202020');
    const bright = { id: 'variant-b', name: 'b', colors: [null, parseHexColor('#f0f0f0')] };
    expect(cellsOf(sortPlacedColors(palette, null, [1, 2], 'lightness')).get(1)).toEqual({ x: 0, y: 0 });
    expect(cellsOf(sortPlacedColors(palette, bright, [1, 2], 'lightness')).get(1)).toEqual({ x: 1, y: 0 });
  });

  it('orders by alpha first for the alpha key', () => {
    const palette: Palette = {
      colors: [0, packRgba(0, 0, 0, 255), packRgba(255, 255, 255, 10)],
      positions: [null, { x: 0, y: 0 }, { x: 1, y: 0 }],
    };
    expect(cellsOf(sortPlacedColors(palette, null, [1, 2], 'alpha')).get(2)).toEqual({ x: 0, y: 0 });
  });

  it('reverses the reading order, re-dealing only the same cells', () => {
    const palette = paletteOf('#111111', '#222222', '#333333', '#444444', '#555555');
    const result = sortPlacedColors(palette, null, [3, 1, 5, 2, 1], 'reverse');
    expect(result).toEqual([
      { index: 3, cell: { x: 0, y: 0 } },
      { index: 2, cell: { x: 1, y: 0 } },
      { index: 1, cell: { x: 0, y: 1 } },
    ]);
    expect(palette.positions![1]).toEqual({ x: 0, y: 0 });
  });

  it.each([
    [[3, 5], 'need at least 2 placed colors to sort (tray colors have no cell)'],
    [[1, 1], 'need at least 2 placed colors to sort (tray colors have no cell)'],
    [[1, 0, 2], 'index out of range: 0'],
    [[1, 2, 6], 'index out of range: 6'],
    [[1, 2.5], 'index out of range: 2.5'],
  ])('refuses %j', (slots, message) => {
    const palette = paletteOf('#111111', '#222222', '#333333', '#444444', '#555555');
    expect(sortPlacedColors(palette, null, slots, 'hue')).toBe(message);
  });
});
