import { describe, expect, it } from 'vitest';
import { executeOp } from '../ops/executeOp';
import type { Op } from '../ops/op';
import { celKey } from './cel';
import type { CelMap, Document } from './document';
import { cel, fixtureDocument, frame, layer, part } from './documentFixtures';
import { History } from './history';
import { imageWriteCount, noteImageWrite } from './imageWrites';

/** One stored image as it stood: its buffer, a copy of its bytes and its write count. */
interface WatchedImage {
  pixels: Uint8Array;
  bytes: Uint8Array;
  writes: number;
}

function watchImages(document: Document): WatchedImage[] {
  const maps: CelMap[] = [document.cels, ...document.clips.map((clip) => clip.cels)];
  return maps.flatMap((cels) =>
    [...cels.values()].map(({ pixels }) => ({ pixels, bytes: pixels.slice(), writes: imageWriteCount(pixels) })),
  );
}

/** The images whose buffer is the same object and whose bytes changed, and whether each write was noted. */
function inPlaceChanges(watched: readonly WatchedImage[]): boolean[] {
  return watched
    .filter(({ pixels, bytes }) => pixels.some((value, i) => value !== bytes[i]))
    .map(({ pixels, writes }) => imageWriteCount(pixels) !== writes);
}

/**
 * 4 × 4, frames f1..f3, slots 1..4 on a ramp. "ink" carries a pattern in
 * every frame and is the key of a span deriving f2 and f3; "paper" is solid;
 * a part holds a cel of its own.
 */
function richDocument(): Document {
  const pattern = () => Uint8Array.from({ length: 16 }, (_, i) => 1 + (i % 3));
  const cels = [
    cel('paper', 'f1', new Uint8Array(16).fill(4)),
    cel('paper', 'f2', new Uint8Array(16).fill(4)),
    cel('ink', 'f1', pattern()),
    cel('ink', 'f2', pattern()),
    cel('ink', 'f3', pattern()),
  ];
  const figure = part('clip-A', [layer('PL')]);
  figure.cels.set(celKey('PL', 'pf1'), cel('PL', 'pf1', Uint8Array.of(1, 2, 0, 3)));
  return fixtureDocument({
    width: 4,
    height: 4,
    palette: { colors: [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff] },
    layers: [layer('paper'), layer('ink')],
    frames: [frame('f1'), frame('f2'), frame('f3')],
    cels: new Map(cels.map((entry) => [celKey(entry.layerId, entry.frameId), entry])),
    ramps: [{ id: 'ramp-a', name: 'a', indices: [1, 2, 3] }],
    tweens: [
      {
        id: 'tween-1',
        layerId: 'ink',
        fromFrameId: 'f1',
        toFrameId: 'f3',
        easing: 'linear',
        params: { kind: 'rotate', degrees: 90 },
      },
    ],
    clips: [figure],
  });
}

const whole = { rect: { x: 0, y: 0, w: 4, h: 4 } };
const onInk = { layerId: 'ink', frameId: 'f1' };

describe('noteImageWrite', () => {
  it('counts per buffer object', () => {
    const first = new Uint8Array(4);
    const second = new Uint8Array(4);
    noteImageWrite(first);
    noteImageWrite(first);
    expect([imageWriteCount(first), imageWriteCount(second)]).toEqual([2, 0]);
  });
});

describe('every in-place change of an image is noted', () => {
  // Ops that change pixels, each checked when it runs, when it is undone and when it is redone.
  it.each<[string, Op]>([
    ['drawPixels on a span key', { op: 'drawPixels', ...onInk, pixels: [{ x: 0, y: 0, color: '#ffffff' }] }],
    ['fill', { op: 'fill', layerId: 'paper', frameId: 'f1', x: 0, y: 0, color: '#ff0000' }],
    ['drawShape', { op: 'drawShape', ...onInk, shape: 'rect', x0: 0, y0: 0, x1: 3, y1: 3, filled: true, color: '#0000ff' }],
    ['drawStroke', { op: 'drawStroke', ...onInk, points: [{ x: 0, y: 0 }, { x: 3, y: 3 }], brush: { kind: 'round', size: 1 }, color: '#ffffff' }],
    ['drawGradient', { op: 'drawGradient', ...onInk, shape: 'linear', from: { x: 0, y: 0 }, to: { x: 3, y: 0 }, source: { kind: 'colors', fg: '#ff0000', bg: '#0000ff' } }],
    ['mirrorHalf', { op: 'mirrorHalf', ...onInk, direction: 'l2r' }],
    ['clearLayer', { op: 'clearLayer', layerId: 'paper', frameId: 'f2' }],
    ['translatePixels', { op: 'translatePixels', ...onInk, dx: 1, dy: 0 }],
    ['flipPixels', { op: 'flipPixels', ...onInk, axis: 'x' }],
    ['rotateLayer', { op: 'rotateLayer', ...onInk, degrees: 90 }],
    ['shadePixels', { op: 'shadePixels', ...onInk, ramp: 'ramp-a', step: 1, mask: whole }],
    ['movePaletteColor', { op: 'movePaletteColor', from: 1, to: 4 }],
    ['removePaletteColor', { op: 'removePaletteColor', index: 2, onUsed: 'clear' }],
    ['drawPixels inside a part', { op: 'drawPixels', clipId: 'clip-A', layerId: 'PL', frameId: 'pf1', pixels: [{ x: 1, y: 1, color: '#ffffff' }] }],
  ])('%s', (_name, op) => {
    const history = new History(richDocument());
    let watched = watchImages(history.doc);
    const result = executeOp(history, op);
    expect(result).toMatchObject({ ok: true });
    const seen = inPlaceChanges(watched);
    for (const step of [() => history.undo(), () => history.redo()]) {
      watched = watchImages(history.doc);
      expect(step()).toBe(true);
      seen.push(...inPlaceChanges(watched));
    }
    expect(seen.length).toBeGreaterThan(0);
    expect(seen.every(Boolean)).toBe(true);
  });
});
