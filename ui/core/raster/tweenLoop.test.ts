import { describe, expect, it } from 'vitest';
import { cel, fixtureDocument, frame } from '../document/documentFixtures';
import type { TweenLoop, TweenSpan } from '../document/tweenSpan';
import { tweenLoopMaterial, validateTweenLoop } from './tweenLoop';
import { tweenSourceImageIds, tweenSourcePixels } from './tweenSource';

const frames = ['f1', 'f2', 'f3', 'f4', 'f5', 'f6'].map((id) => frame(id));
const path = { points: [{ x: 0, y: 0 }, { x: 4, y: 0 }], smooth: false, closed: false };

function span(loop?: TweenLoop, fields: Partial<TweenSpan> = {}): TweenSpan {
  return { id: 'tween-1', layerId: 'L', fromFrameId: 'f1', toFrameId: 'f3', easing: 'linear', path, loop, ...fields };
}

const px = (value: number) => Uint8Array.from([value, value]);

describe('validateTweenLoop', () => {
  const loop = (fromFrameId: string, toFrameId: string, phase: number) => span({ fromFrameId, toFrameId, phase });

  it.each([
    ['no loop', span(), null],
    ['a loop without a path', { ...loop('f4', 'f5', 0), path: undefined }, 'tween loop is only valid on a path span'],
    ['a missing end', loop('f4', 'gone', 0), 'tween loop endpoints must be existing frames'],
    ['phase 2 of two frames', loop('f5', 'f4', 2), 'tween loop phase out of range (0..1)'],
    ['a fractional phase', loop('f4', 'f6', 0.5), 'tween loop phase out of range (0..2)'],
    ['a range over a derived frame', loop('f3', 'f4', 0), 'tween loop material must not overlap the derived frames'],
    ['a range over the source frame only', loop('f1', 'f1', 0), null],
    ['a range after the span', loop('f6', 'f4', 2), null],
  ])('%s', (_, tween, message) => {
    expect(validateTweenLoop(tween, frames)).toBe(message);
  });
});

describe('tweenLoopMaterial', () => {
  const document = fixtureDocument({
    width: 2,
    height: 1,
    frames,
    cels: new Map([
      ['L:f4', cel('L', 'f4', px(4), 'image-a')],
      ['L:f6', cel('L', 'f6', px(6), 'image-a')],
    ]),
  });
  const looped = span({ fromFrameId: 'f4', toFrameId: 'f6', phase: 1 });

  it('reads each frame of the range in order, blank where there is no cel', () => {
    expect(tweenLoopMaterial(document, looped)).toEqual([px(4), px(0), px(6)]);
  });

  it('prefers an override, then the cel about to be committed for every cel sharing its image', () => {
    const material = tweenLoopMaterial(document, looped, frames, new Map([['f4', px(9)]]), {
      imageId: 'image-a',
      pixels: px(7),
    });
    expect(material).toEqual([px(9), px(0), px(7)]);
  });

  it('gives none without a loop or with one that does not hold against the frames', () => {
    expect(tweenLoopMaterial(document, span())).toBeNull();
    expect(tweenLoopMaterial(document, looped, frames.slice(0, 5))).toBeNull();
  });
});

describe('tween sources', () => {
  const document = fixtureDocument({
    width: 2,
    height: 1,
    frames,
    cels: new Map([
      ['L:f1', cel('L', 'f1', px(1), 'image-source')],
      ['L:f5', cel('L', 'f5', px(5), 'image-loop')],
      ['M:f4', cel('M', 'f4', px(3), 'image-other')],
    ]),
  });

  it('reads the source cel, or a blank canvas when there is none', () => {
    expect(tweenSourcePixels(document, span())).toEqual(px(1));
    expect(tweenSourcePixels(document, span(undefined, { layerId: 'M' }))).toEqual(px(0));
  });

  it('names the source image and the images of the loop range on the span layer', () => {
    const looped = span({ fromFrameId: 'f4', toFrameId: 'f6', phase: 0 });
    expect(tweenSourceImageIds(document, looped)).toEqual(new Set(['image-source', 'image-loop']));
    expect(tweenSourceImageIds(document, span({ fromFrameId: 'f4', toFrameId: 'gone', phase: 0 }))).toEqual(
      new Set(['image-source']),
    );
    expect(tweenSourceImageIds(document, span(undefined, { layerId: 'N' }))).toEqual(new Set());
  });
});
