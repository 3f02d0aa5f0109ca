import { describe, expect, it } from 'vitest';
import { celDropAllowed, celDropCells, celMoveTarget } from './celMoveDrop';

describe('cel move drop', () => {
  it('keeps the pressed cel under the pointer: frames 2–4 held by 3 onto 7 land on 6–8', () => {
    expect(celMoveTarget({ start: 1, end: 3, press: 2 }, { layerId: 'B', fi: 6 })).toEqual({ layerId: 'B', first: 5, length: 3 });
    expect(celMoveTarget({ start: 1, end: 3, press: 3 }, { layerId: 'B', fi: 0 })).toEqual({ layerId: 'B', first: 0, length: 3 });
  });

  it.each([
    ['free to free', 'A', 'B', false, true],
    ['onto a locked layer', 'A', 'L', false, false],
    ['copy onto a locked layer', 'A', 'L', true, false],
    ['move out of a locked layer', 'L', 'B', false, false],
    ['copy out of a locked layer', 'L', 'B', true, true],
    ['onto a layer that is gone', 'A', 'gone', true, false],
  ])('%s', (_, source, target, copy, allowed) => {
    const exists = (id: string) => id !== 'gone';
    expect(celDropAllowed(source, target, copy, exists, new Set(['L']))).toBe(allowed);
  });

  it('marks drawn target cels as replaced, except the run itself, and stops at the last frame', () => {
    const frameIds = ['f0', 'f1', 'f2', 'f3'];
    const image = { pixels: new Uint8Array(1), palette: [] };
    const cels = new Map([
      ['A:f1', image],
      ['A:f2', image],
      ['A:f3', image],
    ]);
    const drag = { layerId: 'A', start: 1, end: 2, copy: false };
    const { targets, replaced } = celDropCells(drag, { layerId: 'A', first: 2, length: 3 }, frameIds, cels);
    expect([...targets]).toEqual(['A:f2', 'A:f3']);
    expect(replaced).toEqual([3]);
  });
});
