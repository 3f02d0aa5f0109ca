import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import type { Document } from '../../document/document';
import { cel, fixtureDocument, frame, layer, part, placing } from '../../document/documentFixtures';
import type { FrameTag } from '../../document/frameTag';
import { History } from '../../document/history';
import { applyOpsTransaction } from '../applyOpsTransaction';
import { executeOp } from '../executeOp';
import type { Op } from '../op';
import { tweenTestDocument } from '../tweenTestDocument';

const frameIds = (history: History) => history.doc.frames.map((entry) => entry.id);
const pixelsAt = (history: History, frameId: string) => Array.from(getCel(history.doc, 'ink', frameId)?.pixels ?? []);

function tag(id: string, fromFrameId: string, toFrameId: string): FrameTag {
  return { id, name: id, fromFrameId, toFrameId, direction: 'forward', color: '#6E7074' };
}

/** Frames f1..f6 on one layer "ink" of a 1 × 1 canvas, each frame's cel holding its own number. */
function timeline(fields: Partial<Document> = {}): History {
  const ids = ['f1', 'f2', 'f3', 'f4', 'f5', 'f6'];
  return new History(
    fixtureDocument({
      width: 1,
      height: 1,
      layers: [layer('ink')],
      frames: ids.map((id) => frame(id)),
      cels: new Map(ids.map((id, at) => [celKey('ink', id), cel('ink', id, Uint8Array.of(at + 1))])),
      ...fields,
    }),
  );
}

/** Runs the op, expects it to succeed, and checks that one undo gives the document back. */
function runAndUndo(history: History, op: Op, check: () => void) {
  const before = cloneDocument(history.doc);
  const result = executeOp(history, op);
  expect(result.ok, JSON.stringify(result)).toBe(true);
  check();
  history.undo();
  expect(history.doc).toEqual(before);
  return result;
}

describe('adding and duplicating frames', () => {
  it('derives a frame added between a span\u2019s ends in the same undo step', () => {
    const history = new History(tweenTestDocument());
    let frameId = '';
    runAndUndo(history, { op: 'addFrame', afterFrameId: 'f1' }, () => {
      frameId = frameIds(history)[1];
      expect(frameIds(history)).toEqual(['f1', frameId, 'f2', 'f3', 'f4']);
      expect(pixelsAt(history, frameId)).toEqual([1, 2, 0]);
    });
    expect(getCel(history.doc, 'ink', frameId)).toBeUndefined();
  });

  it('keeps a frame added after a span\u2019s last frame outside it, empty', () => {
    const history = new History(tweenTestDocument());
    const result = executeOp(history, { op: 'addFrame', afterFrameId: 'f3', durationMs: 40.5 });
    expect(result).toMatchObject({ ok: true, changed: 0 });
    const added = history.doc.frames[3];
    expect(added).toEqual({ id: result.ok && result.frameId, durationMs: 41 });
    expect(getCel(history.doc, 'ink', added.id)).toBeUndefined();
  });

  it.each([
    ['names no frame', 'frame-gone'],
    ['names the last frame', 'f6'],
    ['is left out', undefined],
  ])('appends when afterFrameId %s', (_, afterFrameId) => {
    const history = timeline();
    executeOp(history, { op: 'addFrame', ...(afterFrameId && { afterFrameId }) });
    expect(frameIds(history).slice(0, 6)).toEqual(['f1', 'f2', 'f3', 'f4', 'f5', 'f6']);
    expect(history.doc.frames[6].durationMs).toBe(100);
  });

  it('duplicates a frame right after it with unlinked copies of its cels', () => {
    const history = timeline({ layers: [layer('ink'), layer('paper')] });
    const shared = cel('paper', 'f2', Uint8Array.of(9), 'image-ink-f2');
    history.doc.cels.set(celKey('paper', 'f2'), {
      ...shared,
      pixels: history.doc.cels.get(celKey('ink', 'f2'))!.pixels,
    });
    let copyId = '';
    runAndUndo(history, { op: 'duplicateFrame', frameId: 'f2' }, () => {
      copyId = frameIds(history)[2];
      const ink = getCel(history.doc, 'ink', copyId)!;
      const paper = getCel(history.doc, 'paper', copyId)!;
      expect(Array.from(ink.pixels)).toEqual([2]);
      expect(new Set([ink.imageId, paper.imageId, 'image-ink-f2']).size).toBe(3);
      expect(ink.pixels).not.toBe(getCel(history.doc, 'ink', 'f2')!.pixels);
    });
  });
});

describe('deleteFrame', () => {
  it('re-points a tag from its deleted first frame, removes a one-frame tag, and undoes both', () => {
    const history = timeline({ tags: [tag('walk', 'f5', 'f2'), tag('pose', 'f2', 'f2'), tag('idle', 'f6', 'f6')] });
    runAndUndo(history, { op: 'deleteFrame', frameId: 'f2' }, () => {
      expect(history.doc.tags.map(({ id, fromFrameId, toFrameId }) => [id, fromFrameId, toFrameId])).toEqual([
        ['walk', 'f3', 'f5'],
        ['idle', 'f6', 'f6'],
      ]);
      expect(frameIds(history)).toEqual(['f1', 'f3', 'f4', 'f5', 'f6']);
      expect(getCel(history.doc, 'ink', 'f2')).toBeUndefined();
    });
  });

  it('removes a tag whose end frame goes together with the tags around it in their places on undo', () => {
    const history = timeline({ tags: [tag('a', 'f1', 'f1'), tag('b', 'f3', 'f3'), tag('c', 'f1', 'f1')] });
    runAndUndo(history, { op: 'deleteFrame', frameId: 'f1' }, () => {
      expect(history.doc.tags.map((entry) => entry.id)).toEqual(['b']);
    });
  });

  it('removes a span whose end frame goes, leaving the derived pixels as they were', () => {
    const history = new History(tweenTestDocument());
    executeOp(history, { op: 'addFrame', afterFrameId: 'f1' });
    const derived = pixelsAt(history, 'f2');
    runAndUndo(history, { op: 'deleteFrame', frameId: 'f3' }, () => {
      expect(history.doc.tweens).toEqual([]);
      expect(pixelsAt(history, 'f2')).toEqual(derived);
    });
  });

  it('derives a span again over the frames left when an interior frame goes', () => {
    const path = {
      points: [
        { x: 0, y: 0 },
        { x: 4, y: 0 },
      ],
      smooth: false,
      closed: false,
    };
    const history = new History({ ...tweenTestDocument(), tweens: [] });
    executeOp(history, { op: 'addTweenSpan', layerId: 'ink', fromFrameId: 'f1', toFrameId: 'f4', path });
    expect([pixelsAt(history, 'f2'), pixelsAt(history, 'f3'), pixelsAt(history, 'f4')]).toEqual([
      [0, 1, 2],
      [0, 0, 0],
      [0, 0, 0],
    ]);
    runAndUndo(history, { op: 'deleteFrame', frameId: 'f2' }, () => {
      expect(history.doc.tweens).toHaveLength(1);
      expect(pixelsAt(history, 'f1')).toEqual([1, 2, 0]);
      expect([pixelsAt(history, 'f3'), pixelsAt(history, 'f4')]).toEqual([
        [0, 0, 1],
        [0, 0, 0],
      ]);
    });
  });

  it.each([
    [
      'shrinks a loop range ending on the frame and wraps its phase',
      'f3',
      'f5',
      'f5',
      { fromFrameId: 'f3', toFrameId: 'f4', phase: 0 },
    ],
    ['removes the span whose loop range was that frame alone', 'f5', 'f5', 'f5', undefined],
  ])('%s', (_, loopFrom, loopTo, deleted, loop) => {
    const path = {
      points: [
        { x: 0, y: 0 },
        { x: 1, y: 0 },
      ],
      smooth: false,
      closed: false,
    };
    const document = tweenTestDocument({
      params: undefined,
      path,
      toFrameId: 'f2',
      loop: { fromFrameId: loopFrom, toFrameId: loopTo, phase: 2 % (loopFrom === loopTo ? 1 : 3) },
    });
    document.frames.push(frame('f5'));
    const history = new History(document);
    runAndUndo(history, { op: 'deleteFrame', frameId: deleted }, () => {
      expect(history.doc.tweens.map((span) => span.loop)).toEqual(loop ? [loop] : []);
    });
  });

  it('turns a one-frame placement band into an empty image layer and drops its part in the same step', () => {
    const history = timeline({
      frames: [frame('f1'), frame('f2')],
      layers: [layer('ink'), placing('use', 'clip-A', { name: 'Hero' }), placing('long', 'clip-B')],
      clips: [part('clip-A'), part('clip-B')],
    });
    history.doc.layers[2].placement!.toFrameId = 'f2';
    runAndUndo(history, { op: 'deleteFrame', frameId: 'f1' }, () => {
      expect(history.doc.layers[1]).toEqual({ id: 'use', name: 'Hero', visible: true, opacity: 1 });
      expect(history.doc.layers[2].placement).toMatchObject({ fromFrameId: 'f2', toFrameId: 'f2' });
      expect(history.doc.clips.map((clip) => clip.id)).toEqual(['clip-B']);
    });
  });

  it.each([
    [{ op: 'deleteFrame', frameId: 'gone' }, 'cannot delete the last frame', true],
    [{ op: 'deleteFrame', frameId: 'gone' }, 'unknown frame: gone', false],
  ])('refuses %j', (op, error, oneFrame) => {
    const history = oneFrame ? new History(fixtureDocument()) : timeline();
    expect(executeOp(history, op)).toEqual({ ok: false, error });
  });
});

describe('moving frames', () => {
  it('moves a whole tag with its frames and shrinks a tag that lost two interior frames', () => {
    const whole = timeline({ tags: [tag('run', 'f2', 'f3')] });
    runAndUndo(whole, { op: 'moveFrames', frameIds: ['f3', 'f2'], to: 6 }, () => {
      expect(frameIds(whole)).toEqual(['f1', 'f4', 'f5', 'f6', 'f2', 'f3']);
      expect(whole.doc.tags[0]).toMatchObject({ fromFrameId: 'f2', toFrameId: 'f3' });
    });
    const shrunk = timeline({ tags: [tag('run', 'f1', 'f5')] });
    runAndUndo(shrunk, { op: 'moveFrames', frameIds: ['f2', 'f3'], to: 6 }, () => {
      expect(frameIds(shrunk)).toEqual(['f1', 'f4', 'f5', 'f6', 'f2', 'f3']);
      expect(shrunk.doc.tags[0]).toMatchObject({ fromFrameId: 'f1', toFrameId: 'f5' });
    });
  });

  it('moves one frame to its final index', () => {
    const history = timeline();
    runAndUndo(history, { op: 'moveFrame', frameId: 'f1', to: 3 }, () => {
      expect(frameIds(history)).toEqual(['f2', 'f3', 'f4', 'f1', 'f5', 'f6']);
    });
  });

  it.each([
    ['a gap inside the block', { op: 'moveFrames', frameIds: ['f2', 'f3'], to: 2 }],
    ['the gap after the block', { op: 'moveFrames', frameIds: ['f2', 'f3'], to: 3 }],
    ['the index the frame has', { op: 'moveFrame', frameId: 'f2', to: 1 }],
  ])('records nothing for %s', (_, op) => {
    const history = timeline();
    expect(executeOp(history, op)).toEqual({ ok: true, changed: 0 });
    expect(history.canUndo).toBe(false);
    expect(frameIds(history)).toEqual(['f1', 'f2', 'f3', 'f4', 'f5', 'f6']);
  });

  const span = { id: 'tween-1', layerId: 'ink', fromFrameId: 'f3', toFrameId: 'f4', easing: 'linear' as const };
  const wave = { axis: 'x' as const, amplitude: 1, wavelength: 2, cycles: 1 };
  it.each([
    [{ op: 'moveFrames', frameIds: ['f5'], to: 2 }, 'moveFrames would split tag "run": drop the block outside it'],
    [{ op: 'moveFrame', frameId: 'f5', to: 3 }, 'moveFrame would change tween span tween-1: bake it first'],
    [{ op: 'moveFrames', frameIds: ['f6'], to: 4 }, 'moveFrames would change placement "Hero": bake it first', true],
    [{ op: 'moveFrames', frameIds: [], to: 0 }, 'moveFrames needs at least 1 frameId'],
    [{ op: 'moveFrames', frameIds: ['f1', 'f1'], to: 0 }, 'duplicate frameIds'],
    [{ op: 'moveFrames', frameIds: ['f1', 'nope'], to: 0 }, 'unknown frame: nope'],
    [{ op: 'moveFrames', frameIds: ['f1', 'f3'], to: 5 }, 'frameIds must be a contiguous block'],
    [{ op: 'moveFrames', frameIds: ['f1'], to: 7 }, 'move target out of range: 7'],
    [{ op: 'moveFrame', frameId: 'f1', to: 6 }, 'move target out of range: 6'],
    [{ op: 'moveFrame', frameId: 'f1', to: 1.5 }, 'move target out of range: 1.5'],
    [{ op: 'moveFrame', to: 1 }, 'unknown frame: undefined'],
    [{ op: 'copyFrames', frameIds: [], to: 0 }, 'copyFrames needs at least 1 frameId'],
    [{ op: 'copyFrames', frameIds: ['f1'], to: -1 }, 'copy target out of range: -1'],
  ])('refuses %j, changing nothing', (op, error, withBand = false) => {
    const history = timeline({ tags: [tag('run', 'f1', 'f3')], tweens: [{ ...span, wave }] });
    if (withBand) {
      const band = placing('use', 'clip-A', { name: 'Hero' });
      band.placement = { ...band.placement!, fromFrameId: 'f5', toFrameId: 'f6' };
      history.doc.layers.push(band);
      history.doc.clips.push(part('clip-A'));
    }
    const before = cloneDocument(history.doc);
    expect(executeOp(history, op)).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
  });
});

describe('copyFrames', () => {
  it('copies a block whose frames share an image into copies sharing one new image', () => {
    const history = timeline();
    const f1 = getCel(history.doc, 'ink', 'f1')!;
    history.doc.cels.set(celKey('ink', 'f2'), { ...f1, frameId: 'f2' });
    let copies: string[] = [];
    const result = runAndUndo(history, { op: 'copyFrames', frameIds: ['f1', 'f2'], to: 6 }, () => {
      copies = frameIds(history).slice(6);
      const [a, b] = copies.map((id) => getCel(history.doc, 'ink', id)!);
      expect(a.imageId).toBe(b.imageId);
      expect(a.pixels).toBe(b.pixels);
      expect(a.imageId).not.toBe(f1.imageId);
      expect(a.pixels).not.toBe(f1.pixels);
    });
    expect(result).toMatchObject({ changed: 0, frameId: copies[0] });
  });

  it('gives linked copies landing inside a span images of their own, so each shows its own step', () => {
    const path = {
      points: [
        { x: 0, y: 0 },
        { x: 2, y: 0 },
      ],
      smooth: false,
      closed: false,
    };
    const document = tweenTestDocument({ params: undefined, path });
    document.frames.push(frame('f5'), frame('f6'));
    const linked = cel('ink', 'f5', Uint8Array.of(3, 3, 3), 'image-pair');
    document.cels.set(celKey('ink', 'f5'), linked);
    document.cels.set(celKey('ink', 'f6'), { ...linked, frameId: 'f6' });
    const history = new History(document);
    runAndUndo(history, { op: 'copyFrames', frameIds: ['f5', 'f6'], to: 2 }, () => {
      const [a, b] = frameIds(history).slice(2, 4);
      expect([pixelsAt(history, a), pixelsAt(history, b)]).toEqual([
        [0, 1, 2],
        [0, 0, 1],
      ]);
      expect(getCel(history.doc, 'ink', a)!.imageId).not.toBe(getCel(history.doc, 'ink', b)!.imageId);
    });
  });

  it('lets copies inserted strictly inside a tag join it', () => {
    const history = timeline({ tags: [tag('run', 'f1', 'f3')] });
    executeOp(history, { op: 'copyFrames', frameIds: ['f5'], to: 1 });
    expect(history.doc.tags[0]).toMatchObject({ fromFrameId: 'f1', toFrameId: 'f3' });
    expect(frameIds(history).indexOf('f3')).toBe(3);
  });
});

describe('frame durations and layer orders', () => {
  it.each([
    [10.4, { ok: true, changed: 0 }, 10, true],
    [100, { ok: true, changed: 0 }, 100, false],
    [9.6, { ok: false, error: 'invalid durationMs (10\u201310000): 9.6' }, 100, false],
    [10000.5, { ok: false, error: 'invalid durationMs (10\u201310000): 10000.5' }, 100, false],
    [undefined, { ok: false, error: 'invalid durationMs (10\u201310000): undefined' }, 100, false],
  ])('setFrameDuration %s gives %j and stores %d; a step is recorded: %s', (durationMs, result, stored, recorded) => {
    const history = timeline();
    expect(executeOp(history, { op: 'setFrameDuration', frameId: 'f2', durationMs })).toEqual(result);
    expect(history.doc.frames[1].durationMs).toBe(stored);
    expect(history.canUndo).toBe(recorded);
  });

  it('takes a duration back with one undo and gives it again with redo', () => {
    const history = timeline();
    executeOp(history, { op: 'setFrameDuration', frameId: 'f2', durationMs: 250 });
    executeOp(history, { op: 'setFrameDuration', frameId: 'f2', durationMs: 40 });
    history.undo();
    expect(history.doc.frames[1].durationMs).toBe(250);
    history.undo();
    expect(history.doc.frames.map((frame) => frame.durationMs)).toEqual(timeline().doc.frames.map((frame) => frame.durationMs));
    history.redo();
    expect(history.doc.frames[1].durationMs).toBe(250);
  });

  it('refuses addFrame durations that setFrameDuration refuses', () => {
    expect(executeOp(timeline(), { op: 'addFrame', durationMs: 5 })).toEqual({
      ok: false,
      error: 'invalid durationMs (10\u201310000): 5',
    });
  });

  it('declares a partial order as the full list and takes it back with null', () => {
    const history = timeline({ layers: [layer('a'), layer('b'), layer('c')] });
    runAndUndo(history, { op: 'setFrameLayerOrder', frameId: 'f2', order: ['c', 'a'] }, () => {
      expect(history.doc.frames[1].layerOrder).toEqual(['c', 'b', 'a']);
    });
    expect(executeOp(history, { op: 'setFrameLayerOrder', frameId: 'f2', order: null })).toEqual({
      ok: true,
      changed: 0,
      frameId: 'f2',
    });
    expect(history.canUndo).toBe(false);
  });

  it.each([
    [{ order: 'a' }, 'setFrameLayerOrder takes order: string[] (bottom\u2192top) or null'],
    [{}, 'setFrameLayerOrder takes order: string[] (bottom\u2192top) or null'],
    [{ order: ['a', 7] }, 'unknown layer: 7'],
    [{ order: ['a', 'b', 'a'] }, 'duplicate layer in order: a'],
  ])('setFrameLayerOrder refuses %j', (fields, error) => {
    const history = timeline({ layers: [layer('a'), layer('b')] });
    expect(executeOp(history, { op: 'setFrameLayerOrder', frameId: 'f1', ...fields })).toEqual({ ok: false, error });
  });
});

describe('redo after undoing the whole history', () => {
  /** Undoes everything, then redoes step by step, each time expecting the state the step left. */
  function expectRedoToRetrace(history: History, snapshots: readonly Document[]) {
    while (history.undo());
    for (const snapshot of snapshots) {
      history.redo();
      expect(history.doc).toEqual(snapshot);
    }
  }

  it('brings a frame back as it was added, also after a failed transaction put copies of the frames in place', () => {
    const history = timeline({ layers: [layer('ink'), layer('paper')] });
    const added = executeOp(history, { op: 'addFrame', afterFrameId: 'f1' });
    const frameId = String(added.ok && added.frameId);
    const snapshots = [cloneDocument(history.doc)];
    const ordered = { op: 'setFrameLayerOrder', frameId, order: ['paper', 'ink'] };
    expect(executeOp(history, ordered)).toMatchObject({ ok: true });
    snapshots.push(cloneDocument(history.doc));
    expect(applyOpsTransaction(history, [{ op: 'deleteFrame', frameId: 'f9' }])).toMatchObject({ ok: false });
    expectRedoToRetrace(history, snapshots);
  });

  it('gives a cel that a drawing created the same image again, so a later link still shares it', () => {
    const history = timeline({ palette: { colors: [0, 0xff0000ff] } });
    const added = executeOp(history, { op: 'addFrame', afterFrameId: 'f1' });
    const frameId = String(added.ok && added.frameId);
    const snapshots = [cloneDocument(history.doc)];
    const drawn = { op: 'drawPixels', layerId: 'ink', frameId, pixels: [{ x: 0, y: 0, color: '#ff0000' }] };
    expect(executeOp(history, drawn)).toMatchObject({ ok: true });
    snapshots.push(cloneDocument(history.doc));
    const linked = { op: 'linkCels', layerId: 'ink', frameIds: [frameId, 'f2'] };
    expect(executeOp(history, linked)).toMatchObject({ ok: true });
    snapshots.push(cloneDocument(history.doc));
    expectRedoToRetrace(history, snapshots);
  });
});
