import { describe, expect, it } from 'vitest';
import type { Document } from './document';
import { tagFrameIds, tweenDerivedFrameIds, tweenForDerivedCel, tweenSpanFrameIds } from './frameRange';
import { tweenKind, type TweenSpan } from './tweenSpan';

const frames = ['f1', 'f2', 'f3', 'f4', 'f5'].map((id) => ({ id, durationMs: 100 }));

function span(id: string, layerId: string, fromFrameId: string, toFrameId: string): TweenSpan {
  const wave = { axis: 'x' as const, amplitude: 2, wavelength: 8, cycles: 1 };
  return { id, layerId, fromFrameId, toFrameId, easing: 'linear', wave };
}

const document: Pick<Document, 'frames' | 'tweens'> = {
  frames,
  tweens: [
    span('tween-a', 'layer-1', 'f4', 'f2'),
    span('tween-b', 'layer-1', 'f2', 'f5'),
    span('tween-c', 'layer-2', 'f1', 'f3'),
  ],
};

describe('frame ranges', () => {
  it.each([
    ['f2', 'f4', ['f2', 'f3', 'f4']],
    ['f4', 'f2', ['f2', 'f3', 'f4']],
    ['f3', 'f3', ['f3']],
    ['f3', 'gone', []],
    ['gone', 'f3', []],
  ])('a tag from %s to %s covers %j', (fromFrameId, toFrameId, expected) => {
    expect(tagFrameIds(document, { fromFrameId, toFrameId })).toEqual(expected);
  });

  it('a span with equal ends covers nothing; a reversed one covers its frames in order', () => {
    expect(tweenSpanFrameIds(document, span('t', 'l', 'f3', 'f3'))).toEqual([]);
    expect(tweenSpanFrameIds(document, span('t', 'l', 'f4', 'f2'))).toEqual(['f2', 'f3', 'f4']);
  });

  it('derives every frame after the lower end', () => {
    expect(tweenDerivedFrameIds(document, span('t', 'l', 'f4', 'f2'))).toEqual(['f3', 'f4']);
    expect(tweenDerivedFrameIds(document, span('t', 'l', 'f3', 'f3'))).toEqual([]);
  });
});

describe('tweenForDerivedCel', () => {
  it('finds the first span in list order on that layer that derives the frame', () => {
    expect(tweenForDerivedCel(document, 'layer-1', 'f3')?.id).toBe('tween-a');
    expect(tweenForDerivedCel(document, 'layer-1', 'f5')?.id).toBe('tween-b');
    expect(tweenForDerivedCel(document, 'layer-2', 'f3')?.id).toBe('tween-c');
  });

  it('finds none for a span start, another layer or a frame outside every span', () => {
    expect(tweenForDerivedCel(document, 'layer-2', 'f1')).toBeUndefined();
    expect(tweenForDerivedCel(document, 'layer-3', 'f3')).toBeUndefined();
    expect(tweenForDerivedCel(document, 'layer-1', 'f1')).toBeUndefined();
  });
});

describe('tweenKind', () => {
  it('names the deformer kind, else path, else wave', () => {
    const base = span('t', 'l', 'f1', 'f2');
    expect(tweenKind({ ...base, wave: undefined, params: { kind: 'rotate', degrees: 90 } })).toBe('rotate');
    expect(tweenKind({ ...base, wave: undefined, path: { points: [], smooth: true, closed: false } })).toBe('path');
    expect(tweenKind(base)).toBe('wave');
  });
});
