import { describe, expect, it } from 'vitest';
import { selectionToMask } from './selectionMask';

describe('selectionToMask', () => {
  it('marks the selected pixels inside the canvas, in the set’s order, with their bounds', () => {
    const view = selectionToMask(new Set(['2,1', '-1,0', '0,1', '3,0', '1.5,0', 'x,y', '2,2']), 3, 2);
    expect(view).toEqual({
      mask: Uint8Array.of(0, 0, 0, 1, 0, 1),
      points: [
        { x: 2, y: 1 },
        { x: 0, y: 1 },
      ],
      bounds: { x: 0, y: 1, w: 3, h: 1 },
    });
  });

  it.each([
    ['no selection', null],
    ['only pixels off the canvas', new Set(['5,5', '-1,-1'])],
  ])('is null for %s', (_case, selection) => {
    expect(selectionToMask(selection, 3, 2)).toBeNull();
  });
});
