import { describe, expect, it } from 'vitest';
import { packRgba } from './color';
import { clonePalette, effectiveGridCols, emptyPalette, slotNames, slotPositions, type Palette } from './palette';

const red = packRgba(255, 0, 0);
const green = packRgba(0, 255, 0);

describe('emptyPalette', () => {
  it('holds slot 0 only, with no optional fields', () => {
    expect(emptyPalette()).toStrictEqual({ colors: [0] });
  });
});

describe('clonePalette', () => {
  it('copies every field deeply', () => {
    const source: Palette = {
      colors: [0, red, green],
      names: [null, 'red'],
      positions: [null, { x: 1, y: 0 }, null],
      gridCols: 8,
      gridRows: 4,
      variants: [{ id: 'variant-a', name: 'Night', colors: [null, green] }],
      activeVariantId: 'variant-a',
    };
    const copy = clonePalette(source);
    expect(copy).toStrictEqual(source);

    copy.colors.push(1);
    copy.names![1] = 'renamed';
    copy.positions![1]!.x = 5;
    copy.variants![0].colors[1] = red;
    expect(source.colors).toHaveLength(3);
    expect(source.names![1]).toBe('red');
    expect(source.positions![1]).toEqual({ x: 1, y: 0 });
    expect(source.variants![0].colors[1]).toBe(green);
  });

  it('leaves absent fields absent', () => {
    expect(Object.keys(clonePalette({ colors: [0, red] }))).toEqual(['colors']);
  });
});

describe('per-slot views', () => {
  const palette: Palette = { colors: [0, red, green], names: [null, 'red'], positions: [null, { x: 0, y: 0 }] };

  it('pad short lists with null to the palette length', () => {
    expect(slotNames(palette)).toEqual([null, 'red', null]);
    expect(slotPositions(palette)).toEqual([null, { x: 0, y: 0 }, null]);
    expect(slotNames({ colors: [0, red] })).toEqual([null, null]);
  });

  it('default the grid to 16 columns', () => {
    expect(effectiveGridCols(palette)).toBe(16);
    expect(effectiveGridCols({ ...palette, gridCols: 4 })).toBe(4);
  });
});
