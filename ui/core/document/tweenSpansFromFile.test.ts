import { describe, expect, it } from 'vitest';
import { frame, layer } from './documentFixtures';
import { deformerParamsFromFile, tweenSpansFromFile } from './tweenSpansFromFile';

const frames = ['f0', 'f1', 'f2', 'f3', 'f4'].map((id) => frame(id));
const layers = [layer('a')];
const path = { points: [{ x: 0, y: 0 }, { x: 2, y: 2 }] };

describe('tweenSpansFromFile', () => {
  it('groups spans as deformer, path and wave tweens with new ids and the stored frame ends', () => {
    const spans = tweenSpansFromFile(
      {
        waveTweens: [{ layerId: 'a', from: 0, to: 2, wave: { axis: 'x', amplitude: 1, wavelength: 4, cycles: 2 } }],
        pathTweens: [{ layerId: 'a', from: 3, to: 1, path: { ...path, smooth: 0, closed: 'yes' }, easing: 'easeIn' }],
        tweens: [{ layerId: 'a', from: 1, to: 0, params: { kind: 'rotate', degrees: 45 } }],
      },
      frames,
      layers,
    );
    expect(spans.map((span) => [span.fromFrameId, span.toFrameId])).toEqual([
      ['f1', 'f0'],
      ['f3', 'f1'],
      ['f0', 'f2'],
    ]);
    expect(spans[0]).toMatchObject({ id: expect.stringMatching(/^tween-/), easing: 'linear', params: { kind: 'rotate', degrees: 45 } });
    expect(spans[1]).toMatchObject({ easing: 'easeIn', path: { points: path.points, smooth: true, closed: false } });
    expect(spans[2].wave).toEqual({ axis: 'x', amplitude: 1, wavelength: 4, cycles: 2 });
  });

  it.each([
    ['equal ends', { tweens: [{ layerId: 'a', from: 1, to: 1, params: { kind: 'rotate', degrees: 1 } }] }],
    ['an end beyond the frames', { tweens: [{ layerId: 'a', from: 0, to: 5, params: { kind: 'rotate', degrees: 1 } }] }],
    ['a missing layer', { tweens: [{ layerId: 'gone', from: 0, to: 1, params: { kind: 'rotate', degrees: 1 } }] }],
    ['parameters of no kind', { tweens: [{ layerId: 'a', from: 0, to: 1, params: { kind: 'spin' } }] }],
    ['a mesh without its points', { tweens: [{ layerId: 'a', from: 0, to: 1, params: { kind: 'mesh', cols: 1000, rows: 1000, points: [] } }] }],
    ['a one-point path', { pathTweens: [{ layerId: 'a', from: 0, to: 1, path: { points: [{ x: 0, y: 0 }] } }] }],
    ['a wave of amplitude 0', { waveTweens: [{ layerId: 'a', from: 0, to: 1, wave: { axis: 'x', amplitude: 0, wavelength: 4, cycles: 1 } }] }],
  ])('drops a span with %s', (_, fields) => {
    expect(tweenSpansFromFile(fields, frames, layers)).toEqual([]);
  });

  it('keeps a loop that holds and drops one that overlaps the derived frames or has its phase out of range', () => {
    const spanWith = (loop: unknown) => ({ pathTweens: [{ layerId: 'a', from: 0, to: 2, path, loop }] });
    const [kept] = tweenSpansFromFile(spanWith({ from: 3, to: 4, phase: 1 }), frames, layers);
    expect(kept.loop).toEqual({ fromFrameId: 'f3', toFrameId: 'f4', phase: 1 });
    for (const loop of [
      { from: 2, to: 3, phase: 0 },
      { from: 3, to: 4, phase: 2 },
      { from: 3, to: 9, phase: 0 },
    ]) {
      const [span] = tweenSpansFromFile(spanWith(loop), frames, layers);
      expect(span.path).toBeDefined();
      expect(span).not.toHaveProperty('loop');
    }
  });
});

describe('deformerParamsFromFile', () => {
  it('copies parameters a warp can run and refuses those of unbounded work', () => {
    const pins = (count: number) => Array.from({ length: count }, () => ({ src: { x: 0, y: 0 }, dst: { x: 1, y: 1 } }));
    const stored = { kind: 'puppet', pins: pins(2) };
    const copy = deformerParamsFromFile(stored);
    expect(copy).toEqual(stored);
    expect(copy).not.toBe(stored);
    expect(deformerParamsFromFile({ kind: 'puppet', pins: pins(257) })).toBeNull();
    expect(deformerParamsFromFile({ kind: 'rotate', degrees: 5, jitter: { strength: 2, seed: 1, target: 'all' } })).toBeNull();
  });

  it('refuses a Bézier mesh with too many sub-steps', () => {
    const point = { x: 0, y: 0 };
    const edge = { h1: point, h2: point };
    const mesh = { cols: 1, rows: 1, anchors: [point, point, point, point], hEdges: [edge, edge], vEdges: [edge, edge] };
    expect(deformerParamsFromFile({ kind: 'bezierMesh', mesh, subdiv: 64 })).not.toBeNull();
    expect(deformerParamsFromFile({ kind: 'bezierMesh', mesh, subdiv: 1e9 })).toBeNull();
  });
});
