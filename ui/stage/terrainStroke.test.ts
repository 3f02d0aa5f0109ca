import { describe, expect, it } from 'vitest';
import { cellAtPoint, extendTerrainStroke, rectPatch, startTerrainStroke, strokePatch, type Cell } from './terrainStroke';

const cols = 8;
const strokeOver = (cells: Cell[], on = true) => {
  let stroke = startTerrainStroke(cells[0], on, cols);
  for (const cell of cells.slice(1)) stroke = extendTerrainStroke(stroke, cell, cols);
  return stroke;
};

describe('terrain strokes', () => {
  it('a stroke crossing a cell twice sends it once, in the order first reached', () => {
    const stroke = strokeOver([{ x: 1, y: 1 }, { x: 3, y: 1 }, { x: 1, y: 1 }, { x: 1, y: 2 }]);
    expect(strokePatch(stroke, cols, 'path')).toEqual({
      cells: [{ x: 1, y: 1 }, { x: 2, y: 1 }, { x: 3, y: 1 }, { x: 1, y: 2 }],
      on: true,
      mode: 'path',
    });
  });

  it('a jump fills the line between, so a fast pointer leaves no gap', () => {
    expect(strokePatch(strokeOver([{ x: 0, y: 0 }, { x: 3, y: 3 }]), cols, 'connect')).toMatchObject({
      cells: [{ x: 0, y: 0 }, { x: 1, y: 1 }, { x: 2, y: 2 }, { x: 3, y: 3 }],
    });
  });

  it('an eraser stroke carries no joining mode', () => {
    expect(strokePatch(strokeOver([{ x: 2, y: 0 }], false), cols, 'path')).toEqual({ cells: [{ x: 2, y: 0 }], on: false });
  });

  it('staying in the same cell keeps the same stroke', () => {
    const stroke = startTerrainStroke({ x: 4, y: 4 }, true, cols);
    expect(extendTerrainStroke(stroke, { x: 4, y: 4 }, cols)).toBe(stroke);
  });
});

describe('rectPatch', () => {
  it.each([
    [{ x: 3, y: 5 }, { x: 1, y: 2 }, { x: 1, y: 2, w: 3, h: 4 }],
    [{ x: 1, y: 2 }, { x: 3, y: 5 }, { x: 1, y: 2, w: 3, h: 4 }],
    [{ x: 4, y: 4 }, { x: 4, y: 4 }, { x: 4, y: 4, w: 1, h: 1 }],
  ])('from %o to %o paints %o', (from, to, rect) => {
    expect(rectPatch(from, to, 'connect')).toEqual({ rect, on: true, mode: 'connect' });
  });
});

describe('cellAtPoint', () => {
  it.each([
    [0, 0, { x: 0, y: 0 }],
    [31.9, 32, { x: 0, y: 1 }],
    [127, 0, { x: 3, y: 0 }],
    [128, 0, null],
    [-1, 0, null],
  ])('(%d, %d) at tile 16 zoom 2 on a 4 × 4 grid is %o', (px, py, cell) => {
    expect(cellAtPoint(px, py, 16, 2, 4, 4)).toEqual(cell);
  });
});
