import { describe, expect, it } from 'vitest';
import type { DeformerParams } from '../document/deformer';
import { frame } from '../document/documentFixtures';
import type { TweenSpan } from '../document/tweenSpan';
import { deriveTweenFrames } from './deriveTweenFrames';
import { picture, rowsOf } from './pictureFixtures';
import { rotatePixels } from './rotatePixels';
import { wavePhase, wavePixels } from './waveTween';

const frames = ['f1', 'f2', 'f3', 'f4', 'f5'].map((id) => frame(id));
const dot = picture(['1...', '....', '....', '....']);

function span(fields: Partial<TweenSpan>): TweenSpan {
  return { id: 'tween-1', layerId: 'L', fromFrameId: 'f1', toFrameId: 'f4', easing: 'linear', ...fields };
}

function derive(tween: TweenSpan, material?: Uint8Array[], tile?: 'x') {
  return deriveTweenFrames(tween, frames, dot.pixels, 4, 4, tile, material);
}

const straight = { points: [{ x: 0, y: 0 }, { x: 3, y: 0 }], smooth: false, closed: false };

describe('deriveTweenFrames', () => {
  it('gives none when an end is missing or both ends are one frame', () => {
    expect(derive(span({ path: straight, toFrameId: 'gone' }))).toBeNull();
    expect(derive(span({ path: straight, toFrameId: 'f1' }))).toBeNull();
  });

  it('moves the source along an open path to its last point, either end first', () => {
    const forward = derive(span({ path: straight }));
    const backward = derive(span({ path: straight, fromFrameId: 'f4', toFrameId: 'f1' }));
    expect(forward?.map((derived) => derived.frameId)).toEqual(['f2', 'f3', 'f4']);
    expect(forward?.map((derived) => rowsOf(derived.pixels, 4)[0])).toEqual(['.1..', '..1.', '...1']);
    expect(backward).toEqual(forward);
  });

  it('stops a closed path short of its start and wraps under the tile mode', () => {
    const loop = { points: [{ x: 0, y: 0 }, { x: 4, y: 0 }], smooth: false, closed: true };
    const derived = derive(span({ path: loop }), undefined, 'x');
    // Out to x = 4 and back over 8 pixels: steps at 2, 4 and 6 pixels along.
    expect(derived?.map((entry) => rowsOf(entry.pixels, 4)[0])).toEqual(['..1.', '1...', '..1.']);
  });

  it('cycles the loop material from its phase', () => {
    const material = [1, 2, 3].map((value) => Uint8Array.from({ length: 16 }, (_, i) => (i === 0 ? value : 0)));
    const still = { points: [{ x: 0, y: 0 }, { x: 0, y: 0 }], smooth: true, closed: false };
    const loop = { fromFrameId: 'f5', toFrameId: 'f5', phase: 1 };
    const derived = deriveTweenFrames(
      span({ path: still, toFrameId: 'f5', loop }),
      [...frames, frame('f6')],
      dot.pixels,
      4,
      4,
      null,
      material,
    );
    expect(derived?.map((entry) => entry.pixels[0])).toEqual([3, 1, 2, 3]);
  });

  it('swings a wave through its phases', () => {
    const wave = { axis: 'x' as const, amplitude: 2, wavelength: 8, cycles: 1 };
    const derived = derive(span({ wave, easing: 'easeIn' }));
    derived?.forEach((entry, i) => {
      expect(entry.pixels).toEqual(wavePixels(dot.pixels, 4, 4, wave, wavePhase(wave, i + 1, 3, 'easeIn')));
    });
    expect(derived).toHaveLength(3);
  });

  it('warps from the rest pose toward the parameters, reaching them on the last frame', () => {
    const turn = span({ params: { kind: 'rotate', degrees: 90 }, toFrameId: 'f3' });
    const derived = deriveTweenFrames(turn, frames, dot.pixels, 4, 4);
    expect(derived?.[0].pixels).toEqual(rotatePixels(dot.pixels, 4, 4, Math.PI / 4));
    expect(rowsOf(derived?.[1].pixels ?? new Uint8Array(), 4)[0]).toBe('...1');
  });

  it.each<[string, Partial<TweenSpan>]>([
    ['a span without any kind', {}],
    ['parameters read from a file unchecked', { params: { kind: 'mesh', cols: 1 } as unknown as DeformerParams }],
    ['too fine a Bézier mesh', { params: { kind: 'bezierMesh', mesh: restMesh(), subdiv: 1e6 } }],
    ['a path of one point', { path: { points: [{ x: 0, y: 0 }], smooth: true, closed: false } }],
    ['a wave out of range', { wave: { axis: 'x', amplitude: 0, wavelength: 8, cycles: 1 } }],
  ])('gives none for %s instead of throwing', (_, fields) => {
    expect(derive(span(fields))).toBeNull();
  });
});

function restMesh() {
  return {
    cols: 1,
    rows: 1,
    anchors: [
      { x: 0, y: 0 },
      { x: 4, y: 0 },
      { x: 0, y: 4 },
      { x: 4, y: 4 },
    ],
    hEdges: [0, 0].map(() => ({ h1: { x: 0, y: 0 }, h2: { x: 0, y: 0 } })),
    vEdges: [0, 0].map(() => ({ h1: { x: 0, y: 0 }, h2: { x: 0, y: 0 } })),
  };
}
