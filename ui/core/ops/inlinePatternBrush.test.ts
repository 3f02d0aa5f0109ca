import { describe, expect, it } from 'vitest';
import { inlinePatternBrush } from './inlinePatternBrush';

describe('inlinePatternBrush', () => {
  const library = [{ id: 'brush-1', w: 2, h: 1, cells: ['#ff0000', null] }];
  const stroke = (brush: unknown) => ({ op: 'drawStroke', layerId: 'L', points: [], brush });

  it('writes the saved brush out, in colour mode unless told otherwise', () => {
    expect(inlinePatternBrush(stroke({ kind: 'pattern', brushId: 'brush-1' }), library)).toEqual(
      stroke({ kind: 'custom', w: 2, h: 1, cells: ['#ff0000', null], mode: 'colors' }),
    );
    expect(inlinePatternBrush(stroke({ kind: 'pattern', brushId: 'brush-1', mode: 'mask' }), library)).toMatchObject({
      brush: { mode: 'mask' },
    });
  });

  it('refuses an unknown brush id and leaves other brushes and ops alone', () => {
    expect(inlinePatternBrush(stroke({ kind: 'pattern', brushId: 'constructor' }), library)).toBe(
      'unknown brushId: constructor (see describe.brushes for the library)',
    );
    expect(inlinePatternBrush(stroke({ kind: 'pattern', brushId: { toString: 'x' } }), library)).toBe(
      'unknown brushId: {"toString":"x"} (see describe.brushes for the library)',
    );
    const round = stroke({ kind: 'round', size: 2 });
    expect(inlinePatternBrush(round, library)).toBe(round);
    const other = { op: 'fill', brush: { kind: 'pattern', brushId: 'x' } };
    expect(inlinePatternBrush(other, library)).toBe(other);
  });
});
