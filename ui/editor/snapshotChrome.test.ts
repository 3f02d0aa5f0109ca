import { describe, expect, it } from 'vitest';
import { History } from '../core/document/history';
import { executeOp } from '../core/ops/executeOp';
import type { Op } from '../core/ops/op';
import { buildSnapshot } from './buildSnapshot';
import type { EditorSnapshot } from './editorSnapshot';
import { emptyRenderCache } from './renderCache';
import { chromeDiffers } from './snapshotChrome';
import { animationDocument } from './snapshotFixtures';

const dot = (x: number, y: number, color: string) => ({ pixels: [{ x, y, color }] });

describe('chromeDiffers', () => {
  /** The snapshots before and after the ops, on a document whose palette already holds the red and green drawn, one step already taken. */
  function around(ops: Op[], frameId = 'frame-0'): [EditorSnapshot, EditorSnapshot] {
    const document = animationDocument({ width: 8, height: 8, layers: 3, frames: 4 });
    document.ramps = [{ id: 'ramp-1', name: 'Skin', indices: [1, 2] }];
    const history = new History(document);
    const cache = emptyRenderCache();
    for (const op of [{ op: 'drawPixels', layerId: 'layer-0', frameId, palette: 'add', ...dot(0, 0, '#c81e28') }, { op: 'drawPixels', layerId: 'layer-0', frameId, palette: 'add', ...dot(0, 1, '#1e3cdc') }] as Op[]) {
      expect(executeOp(history, op)).toMatchObject({ ok: true });
    }
    const before = buildSnapshot(history, frameId, cache);
    for (const op of ops) expect(executeOp(history, op)).toMatchObject({ ok: true });
    return [before, buildSnapshot(history, frameId, cache)];
  }

  it.each<[string, Op[], boolean]>([
    ['nothing changed', [], false],
    ['pixels of colours the palette holds drawn on a cel', [{ op: 'drawPixels', layerId: 'layer-0', frameId: 'frame-0', palette: 'add', ...dot(3, 3, '#c81e28') }], false],
    ['pixels drawn on another frame and layer', [{ op: 'drawPixels', layerId: 'layer-2', frameId: 'frame-3', palette: 'add', ...dot(5, 1, '#1e3cdc') }], false],
    ['a pixel of a new colour drawn', [{ op: 'drawPixels', layerId: 'layer-0', frameId: 'frame-0', palette: 'add', ...dot(3, 3, '#123456') }], true],
    ['a layer renamed', [{ op: 'renameLayer', layerId: 'layer-1', name: 'Sky' }], true],
    ['a frame added', [{ op: 'addFrame', afterFrameId: 'frame-1' }], true],
    ['a frame given another duration', [{ op: 'setFrameDuration', frameId: 'frame-2', durationMs: 250 }], true],
  ])('after %s: %s', (_name, ops, differs) => {
    const [before, after] = around(ops);
    expect(chromeDiffers(before, after)).toBe(differs);
  });

  it('tells a change of the undo state, of the canvas size and of plain data made anew with other values', () => {
    const [before, after] = around([]);
    expect(chromeDiffers(before, { ...after, canUndo: !after.canUndo })).toBe(true);
    expect(chromeDiffers(before, { ...after, canvasSize: { width: 9, height: 8 } })).toBe(true);
    expect(chromeDiffers(before, { ...after, canvasSize: { ...after.canvasSize } })).toBe(false);
    expect(chromeDiffers(before, { ...after, ramps: after.ramps.map((ramp) => ({ ...ramp, colors: [...ramp.colors] })) })).toBe(false);
    expect(chromeDiffers(before, { ...after, ramps: after.ramps.map((ramp) => ({ ...ramp, colors: ['#000000', ...ramp.colors.slice(1)] })) })).toBe(true);
    expect(chromeDiffers(before, { ...after, meta: { ...after.meta, extra: 1 } as EditorSnapshot['meta'] })).toBe(true);
    // Pictures alone never count.
    expect(chromeDiffers(before, { ...after, compositePixels: new Uint8Array(4), cels: new Map(), compositeRevision: -1 })).toBe(false);
  });
});
