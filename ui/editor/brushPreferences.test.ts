import { describe, expect, it } from 'vitest';
import {
  applyBrushPatch,
  defaultBrushTable,
  repairBrushTable,
  repairCustomBrushes,
  resolveBrush,
  type BrushPatch,
  type BrushTable,
  type BrushTool,
} from './brushPreferences';

describe('stored brushes', () => {
  it.each([
    ['a custom pen without a library id', { pen: { kind: 'custom', mode: 'mask' } }, { kind: 'round', size: 1 }],
    ['a custom pen', { pen: { kind: 'custom', brushId: 'brush-1', mode: 'mask' } }, { kind: 'custom', brushId: 'brush-1', mode: 'mask' }],
    ['a custom pen of an unknown mode', { pen: { kind: 'custom', brushId: 'b', mode: 'x' } }, { kind: 'custom', brushId: 'b', mode: 'colors' }],
    ['a size of 100', { pen: { kind: 'square', size: 100 } }, { kind: 'square', size: 64 }],
    ['a size of 2.5', { pen: { kind: 'round', size: 2.5 } }, { kind: 'round', size: 3 }],
    ['a size in text', { pen: { kind: 'hex', size: '5' } }, { kind: 'round', size: 1 }],
    ['no record at all', 7, { kind: 'round', size: 1 }],
  ])('repairs %s', (_case, stored, pen) => {
    expect(repairBrushTable(stored).pen).toEqual(pen);
  });

  it('never gives the eraser a custom brush', () => {
    expect(repairBrushTable({ eraser: { kind: 'custom', brushId: 'b', size: 9 } }).eraser).toEqual({ kind: 'round', size: 9 });
  });

  it('keeps only whole custom brushes and empties cells that are no colour text', () => {
    const good = { id: 'brush-1', name: 'Dot', w: 2, h: 1, cells: ['#ff0000', 5] };
    expect(
      repairCustomBrushes([
        good,
        { ...good, cells: ['#ff0000'] },
        { ...good, id: 3 },
        { ...good, w: 1.5 },
        { ...good, w: 0, h: 0, cells: [] },
        { ...good, w: -1, h: -2 },
        null,
      ]),
    ).toEqual([{ ...good, cells: ['#ff0000', null] }]);
    expect(repairCustomBrushes({ length: 1 })).toEqual([]);
  });
});

describe('changing a brush', () => {
  const customPen: BrushTable = { pen: { kind: 'custom', brushId: 'b1', mode: 'mask' }, eraser: { kind: 'square', size: 4 } };
  const roundPen: BrushTable = { pen: { kind: 'round', size: 5 }, eraser: { kind: 'round', size: 2 } };

  it.each<[string, BrushTable, BrushTool, BrushPatch, BrushTable[BrushTool]]>([
    ['square over a custom pen starts at size 1', customPen, 'pen', { kind: 'square' }, { kind: 'square', size: 1 }],
    ['square keeps the current size', roundPen, 'pen', { kind: 'square' }, { kind: 'square', size: 5 }],
    ['a shape with a size clamps it', roundPen, 'eraser', { kind: 'round', size: 80 }, { kind: 'round', size: 64 }],
    ['custom keeps the custom mode', customPen, 'pen', { kind: 'custom', brushId: 'b2' }, { kind: 'custom', brushId: 'b2', mode: 'mask' }],
    ['custom over a round pen paints colours', roundPen, 'pen', { kind: 'custom', brushId: 'b2' }, { kind: 'custom', brushId: 'b2', mode: 'colors' }],
    ['a mode alone changes a custom brush', customPen, 'pen', { mode: 'colors' }, { kind: 'custom', brushId: 'b1', mode: 'colors' }],
    ['a size alone resizes a round brush', roundPen, 'pen', { size: 0 }, { kind: 'round', size: 1 }],
  ])('%s', (_case, table, tool, patch, brush) => {
    const next = applyBrushPatch(table, tool, patch);
    expect(next[tool]).toEqual(brush);
    expect(table).not.toBe(next);
  });

  it.each<[string, BrushTable, BrushTool, BrushPatch]>([
    ['custom for the eraser', roundPen, 'eraser', { kind: 'custom', brushId: 'b' }],
    ['custom without an id', roundPen, 'pen', { kind: 'custom' }],
    ['a size alone on a custom brush', customPen, 'pen', { size: 3 }],
    ['a mode alone on a round brush', roundPen, 'pen', { mode: 'mask' }],
    ['a size and a mode without a kind', roundPen, 'pen', { size: 3, mode: 'mask' }],
    ['nothing', roundPen, 'pen', {}],
  ])('ignores %s', (_case, table, tool, patch) => {
    expect(applyBrushPatch(table, tool, patch)).toBe(table);
  });
});

describe('resolving a brush', () => {
  const library = [{ id: 'b1', name: 'Dot', w: 1, h: 2, cells: ['#000000', null] }];

  it('turns a library pick into its cells, and a lost pick into a 1-pixel round brush', () => {
    expect(resolveBrush({ kind: 'custom', brushId: 'b1', mode: 'mask' }, library)).toEqual({
      kind: 'custom',
      w: 1,
      h: 2,
      cells: ['#000000', null],
      mode: 'mask',
    });
    expect(resolveBrush({ kind: 'custom', brushId: 'gone', mode: 'mask' }, library)).toEqual({ kind: 'round', size: 1 });
    expect(resolveBrush(defaultBrushTable().eraser, library)).toEqual({ kind: 'round', size: 1 });
  });
});
