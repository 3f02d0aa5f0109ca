import { describe, expect, it } from 'vitest';
import { celKey } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import type { Clip } from '../../document/clip';
import type { Document } from '../../document/document';
import { cel, fixtureDocument, frame, layer, placing } from '../../document/documentFixtures';
import { History } from '../../document/history';
import type { TweenSpan } from '../../document/tweenSpan';
import { flattenFrameIndices } from '../../raster/flattenFrameIndices';
import { executeOp } from '../executeOp';
import type { Op } from '../op';

const frameIds = ['f1', 'f2', 'f3', 'f4'];

/** A 6 × 4 pixel buffer with the slot at the given pixels. */
function dots(slot: number, ...at: [number, number][]): Uint8Array {
  const pixels = new Uint8Array(24);
  for (const [x, y] of at) pixels[y * 6 + x] = slot;
  return pixels;
}

/**
 * A 6 × 4 document over four frames: bg everywhere, a and b with pixels on
 * f2 and f3 (a's two cels linked), and a two-frame part Wing placed by
 * "use" at (1, 1) over all four frames.
 */
function stageDocument(fields: Partial<Document> = {}): Document {
  const wing: Clip = {
    id: 'clip-W',
    name: 'Wing',
    width: 2,
    height: 2,
    frames: [frame('w1'), frame('w2')],
    layers: [layer('wl')],
    cels: new Map([
      [celKey('wl', 'w1'), cel('wl', 'w1', Uint8Array.of(3, 0, 0, 0))],
      [celKey('wl', 'w2'), cel('wl', 'w2', Uint8Array.of(0, 3, 0, 0))],
    ]),
  };
  const cels = [
    cel('bg', 'f1', dots(4, [0, 0])),
    cel('a', 'f2', dots(1, [2, 1], [3, 2]), 'image-a'),
    cel('a', 'f3', dots(1, [2, 1], [3, 2]), 'image-a'),
    cel('b', 'f2', dots(2, [4, 3])),
    cel('b', 'f3', dots(2, [5, 0])),
  ];
  cels[2].pixels = cels[1].pixels;
  const use = placing('use', 'clip-W', {
    placement: { ...placing('x', 'p').placement!, clipId: 'clip-W', x: 1, y: 1, toFrameId: 'f4' },
  });
  return fixtureDocument({
    width: 6,
    height: 4,
    palette: { colors: [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff] },
    layers: [layer('bg'), layer('a'), layer('b', { label: 'red' }), use],
    frames: frameIds.map((id) => frame(id)),
    cels: new Map(cels.map((entry) => [celKey(entry.layerId, entry.frameId), entry])),
    clips: [wing],
    ...fields,
  });
}

/** A path span on layer a from f2 to f3. */
const tweenOnA: TweenSpan = {
  id: 'tween-1',
  layerId: 'a',
  fromFrameId: 'f2',
  toFrameId: 'f3',
  easing: 'linear',
  path: {
    points: [
      { x: 0, y: 0 },
      { x: 1, y: 0 },
    ],
    smooth: false,
    closed: false,
  },
};

const composites = (document: Document) => frameIds.map((id) => Array.from(flattenFrameIndices(document, id)));

function run(op: Op, document: Document = stageDocument()) {
  const history = new History(document);
  const before = cloneDocument(document);
  const result = executeOp(history, op);
  return { history, before, result, doc: history.doc };
}

/** The op was one undo step: one undo restores the document exactly. */
function expectOneUndoStep(history: History, before: Document) {
  history.undo();
  expect(history.doc).toEqual(before);
  expect(history.canUndo).toBe(false);
}

describe('makeClip', () => {
  it('cuts two layers over a range into a part placed where they were; one undo takes it back', () => {
    const { doc, before, history, result } = run({
      op: 'makeClip',
      layerIds: ['b', 'a'],
      fromFrameId: 'f3',
      toFrameId: 'f2',
    });
    expect(result).toMatchObject({ ok: true, changed: 0, clipId: doc.clips[1].id, layerId: doc.layers[1].id });
    const made = doc.clips[1];
    expect(made).toMatchObject({ name: 'b', width: 4, height: 4 });
    expect(made.frames.map((entry) => entry.durationMs)).toEqual([100, 100]);
    expect(doc.layers.map((entry) => entry.name)).toEqual(['bg', 'b', 'use']);
    expect(doc.layers[1]).toMatchObject({
      kind: 'clip',
      label: 'red',
      placement: {
        clipId: made.id,
        fromFrameId: 'f2',
        toFrameId: 'f3',
        x: 2,
        y: 0,
        phase: 0,
        repeat: 'loop',
        easing: 'linear',
      },
    });
    const partCels = [...made.cels.values()];
    expect(partCels).toHaveLength(4);
    const aCels = partCels.filter((entry) => entry.layerId === made.layers[0].id);
    expect(aCels[0].imageId).toBe(aCels[1].imageId);
    expect(composites(doc)).toEqual(composites(before));
    expectOneUndoStep(history, before);
  });

  it('leaves a layer with cels outside the range on the stage with those cels only', () => {
    const { doc, before } = run({ op: 'makeClip', layerIds: ['a'], fromFrameId: 'f2', toFrameId: 'f2' });
    expect(doc.layers.map((entry) => entry.id)).toEqual(['bg', 'a', doc.layers[2].id, 'b', 'use']);
    expect(doc.cels.has(celKey('a', 'f2'))).toBe(false);
    expect(doc.cels.has(celKey('a', 'f3'))).toBe(true);
    expect(composites(doc)).toEqual(composites(before));
  });

  it('names the part after the topmost layer, made free, and grows the paper by the outline', () => {
    const document = stageDocument();
    document.layers[1] = layer('a', {
      name: 'Wing',
      outline: { color: 1, width: 2, shape: 'square', place: 'outside' },
    });
    const { doc } = run({ op: 'makeClip', layerIds: ['a'], fromFrameId: 'f2', toFrameId: 'f3' }, document);
    expect(doc.clips[1]).toMatchObject({ name: 'Wing 2', width: 6, height: 4 });
  });

  it('moves a nested placement into the part relative to its paper', () => {
    const { doc, before } = run({ op: 'makeClip', layerIds: ['use', 'b'], fromFrameId: 'f1', toFrameId: 'f4' });
    const made = doc.clips[1];
    const nested = made.layers.find((entry) => entry.kind === 'clip')!;
    expect(nested.placement).toMatchObject({
      clipId: 'clip-W',
      x: 0,
      fromFrameId: made.frames[0].id,
      toFrameId: made.frames[3].id,
    });
    expect(composites(doc)).toEqual(composites(before));
  });

  it.each<[string, Op, string, Partial<Document>?]>([
    [
      'no layers',
      { op: 'makeClip', layerIds: [], fromFrameId: 'f1', toFrameId: 'f1' },
      'makeClip needs at least 1 layerId',
    ],
    [
      'a repeat',
      { op: 'makeClip', layerIds: ['a', 'a'], fromFrameId: 'f1', toFrameId: 'f1' },
      'duplicate layer in selection',
    ],
    [
      'an unknown layer',
      { op: 'makeClip', layerIds: ['a', 'zz'], fromFrameId: 'f1', toFrameId: 'f1' },
      'unknown layer: zz',
    ],
    ['an unknown end', { op: 'makeClip', layerIds: ['a'], fromFrameId: 'f1', toFrameId: 'f9' }, 'unknown frame: f9'],
    [
      'an empty range',
      { op: 'makeClip', layerIds: ['a'], fromFrameId: 'f4', toFrameId: 'f4' },
      'nothing to make a part of: the selection has no pixels in that frame range',
    ],
    [
      'a taken name',
      { op: 'makeClip', layerIds: ['a'], fromFrameId: 'f2', toFrameId: 'f2', name: ' Wing ' },
      'duplicate part name: Wing',
    ],
    [
      'a placement running outside',
      { op: 'makeClip', layerIds: ['use'], fromFrameId: 'f1', toFrameId: 'f2' },
      'placement "use" runs outside the frame range: widen the range or setPlacement first',
    ],
    [
      'a layer locked by its group',
      { op: 'makeClip', layerIds: ['a'], fromFrameId: 'f2', toFrameId: 'f3' },
      'layer is locked: a',
      { layers: [layer('g', { kind: 'group', locked: true }), layer('a', { parentId: 'g' }), layer('b')] },
    ],
    [
      'layers at different levels',
      { op: 'makeClip', layerIds: ['b', 'a'], fromFrameId: 'f2', toFrameId: 'f3' },
      'can only make a part of layers at the same level',
      { layers: [layer('g', { kind: 'group' }), layer('a', { parentId: 'g' }), layer('b')] },
    ],
    [
      'a tween span running outside',
      { op: 'makeClip', layerIds: ['a'], fromFrameId: 'f2', toFrameId: 'f3' },
      'tween span (tweenId=tween-1) runs outside the frame range: bake it first',
      { tweens: [{ ...tweenOnA, toFrameId: 'f4' }] },
    ],
  ])('refuses %s', (_case, op, error, fields) => {
    const { result, doc, before, history } = run(op, stageDocument(fields));
    expect(result).toEqual({ ok: false, error });
    expect(doc).toEqual(before);
    expect(history.canUndo).toBe(false);
  });

  it('ends a tween span inside the range in the same step, keeping its frames as they looked', () => {
    const { doc, before, history } = run(
      { op: 'makeClip', layerIds: ['a'], fromFrameId: 'f2', toFrameId: 'f3' },
      stageDocument({ tweens: [tweenOnA] }),
    );
    expect(doc.tweens).toEqual([]);
    expect(composites(doc)).toEqual(composites(before));
    expectOneUndoStep(history, before);
  });

  it('refuses a clipped layer without its base and takes it with the base', () => {
    const document = stageDocument();
    document.layers[2] = layer('b', { clipped: true });
    expect(run({ op: 'makeClip', layerIds: ['b'], fromFrameId: 'f2', toFrameId: 'f3' }, document).result).toEqual({
      ok: false,
      error: '"b" is clipped to "a": include its clip base',
    });
    expect(run({ op: 'makeClip', layerIds: ['a', 'b'], fromFrameId: 'f2', toFrameId: 'f3' }, document).result.ok).toBe(
      true,
    );
  });
});

describe('redo of a made part', () => {
  /** An op, or how to build it from the document it runs on (for ids made by earlier ops). */
  type Step = Op | ((document: Document) => Op);

  /** Runs the steps, undoes them all, then redoes them one by one, each time expecting the state that step left. */
  function expectRedoReplaysEachStep(steps: Step[]) {
    const history = new History(stageDocument());
    const states = steps.map((step) => {
      expect(executeOp(history, typeof step === 'function' ? step(history.doc) : step)).toMatchObject({ ok: true });
      return cloneDocument(history.doc);
    });
    while (history.undo());
    for (const state of states) {
      history.redo();
      expect(history.doc).toEqual(state);
    }
  }

  const eyeId = (document: Document) => document.clips.find((clip) => clip.name === 'Eye')!.id;
  const partEdits: [string, Step][] = [
    ['its layers rewritten by a palette change', { op: 'removePaletteColor', index: 1, onUsed: 'clear' }],
    ['its paper resized', (document) => ({ op: 'resizeClip', clipId: eyeId(document), width: 5, height: 4 })],
  ];

  it.each(partEdits)('brings the part back as made, after %s and a scale that copies every part', (_, edit) => {
    expectRedoReplaysEachStep([
      { op: 'setLayerOutline', layerId: 'a', outline: { color: 1, width: 1 } },
      { op: 'makeClip', layerIds: ['a'], fromFrameId: 'f2', toFrameId: 'f3', name: 'Eye' },
      edit,
      { op: 'scaleDocument', factor: 2 },
    ]);
  });
});

describe('setPlacement', () => {
  it('updates the given fields as one undo step; equal values record nothing', () => {
    const { doc, history, before, result } = run({
      op: 'setPlacement',
      layerId: 'use',
      phase: 1,
      x: 2,
      fromFrameId: 'f2',
      path: {
        points: [
          { x: 0, y: 0 },
          { x: 1, y: 0 },
        ],
      },
    });
    expect(result).toEqual({ ok: true, changed: 0, layerId: 'use' });
    expect(doc.layers[3].placement).toMatchObject({
      phase: 1,
      x: 2,
      y: 1,
      fromFrameId: 'f2',
      path: { smooth: true, closed: false },
    });
    expect(
      executeOp(new History(cloneDocument(doc)), { op: 'setPlacement', layerId: 'use', path: null }),
    ).toMatchObject({ ok: true });
    expectOneUndoStep(history, before);
    const same = run({ op: 'setPlacement', layerId: 'use', x: 1, repeat: 'loop' });
    expect(same.result.ok).toBe(true);
    expect(same.history.canUndo).toBe(false);
  });

  it('removes the path with null', () => {
    const { doc } = run({
      op: 'setPlacement',
      layerId: 'use',
      path: {
        points: [
          { x: 0, y: 0 },
          { x: 1, y: 0 },
        ],
      },
    });
    const history = new History(doc);
    executeOp(history, { op: 'setPlacement', layerId: 'use', path: null });
    expect(history.doc.layers[3].placement!.path).toBeUndefined();
  });

  it.each<[Op, string]>([
    [{ op: 'setPlacement', layerId: 'a' }, 'not a placement layer: a'],
    [{ op: 'setPlacement', layerId: 'zz' }, 'unknown layer: zz'],
    [{ op: 'setPlacement', layerId: 'use', toFrameId: 'f9' }, 'unknown frame: f9'],
    [
      { op: 'setPlacement', layerId: 'use', phase: 2 },
      'phase out of range (integer 0..1 \u2014 the part has 2 frames): 2',
    ],
    [
      { op: 'setPlacement', layerId: 'use', phase: '1' },
      'phase out of range (integer 0..1 \u2014 the part has 2 frames): "1"',
    ],
    [{ op: 'setPlacement', layerId: 'use', repeat: 0 }, "repeat must be 'loop' or an integer >= 1: 0"],
    [{ op: 'setPlacement', layerId: 'use', y: 0.5 }, 'y must be an integer: 0.5'],
    [{ op: 'setPlacement', layerId: 'use', easing: 'bounce' }, 'unknown easing: bounce'],
  ])('refuses %j', (op, error) => {
    expect(run(op).result).toEqual({ ok: false, error });
  });

  it('refuses a placement whose part is missing', () => {
    const document = stageDocument();
    document.layers[3] = placing('use', 'clip-gone');
    expect(run({ op: 'setPlacement', layerId: 'use', x: 3 }, document).result).toEqual({
      ok: false,
      error: 'placement points at a missing part: clip-gone',
    });
  });
});

describe('bakePlacement', () => {
  it('turns a four-frame band over a two-frame part into four cels sharing two images, dropping the part, in one step', () => {
    const { doc, history, before, result } = run({ op: 'bakePlacement', layerId: 'use' });
    expect(result).toEqual({ ok: true, changed: 4, layerId: 'use' });
    expect(doc.layers[3]).toEqual(layer('use'));
    const images = frameIds.map((id) => doc.cels.get(celKey('use', id))!.imageId);
    expect(images[0]).toBe(images[2]);
    expect(images[1]).toBe(images[3]);
    expect(images[0]).not.toBe(images[1]);
    expect(doc.clips).toEqual([]);
    expect(composites(doc)).toEqual(composites(before));
    expectOneUndoStep(history, before);
  });

  it('refuses a locked layer', () => {
    const document = stageDocument();
    document.layers[3] = { ...document.layers[3], locked: true };
    expect(run({ op: 'bakePlacement', layerId: 'use' }, document).result).toEqual({
      ok: false,
      error: 'layer is locked: use',
    });
  });
});

describe('detachClip', () => {
  it('gives the placement its own copy, named free, as one step', () => {
    const document = stageDocument();
    document.layers.push(placing('use2', 'clip-W'));
    const { doc, history, before, result } = run({ op: 'detachClip', layerId: 'use' }, document);
    const copy = doc.clips[1];
    expect(result).toEqual({ ok: true, changed: 0, layerId: 'use', clipId: copy.id });
    expect(copy).toMatchObject({ name: 'Wing copy', width: 2, height: 2 });
    expect(copy.frames.map((entry) => entry.id)).not.toContain('w1');
    const copiedCels = [...copy.cels.values()];
    expect(copiedCels.map((entry) => entry.imageId)).not.toContain('image-wl-w1');
    expect(copiedCels[0].pixels).not.toBe(doc.clips[0].cels.get(celKey('wl', 'w1'))!.pixels);
    expect(doc.layers[3].placement).toMatchObject({ clipId: copy.id, x: 1, y: 1 });
    expect(composites(doc)).toEqual(composites(before));
    expect(executeOp(history, { op: 'detachClip', layerId: 'use2' })).toMatchObject({ ok: true });
    expect(history.doc.clips.map((clip) => clip.name)).toEqual(['Wing copy', 'Wing copy 2']);
    history.undo();
    expectOneUndoStep(history, before);
  });
});

describe('resizeClip and renameClip', () => {
  it('resizes the paper and moves placements back, so the stage stays; one undo step', () => {
    const { doc, history, before, result } = run({
      op: 'resizeClip',
      clipId: 'clip-W',
      width: 4,
      height: 5,
      offsetX: 2,
      offsetY: 1,
    });
    expect(result).toEqual({ ok: true, changed: 0 });
    expect(doc.clips[0]).toMatchObject({ width: 4, height: 5 });
    expect(doc.layers[3].placement).toMatchObject({ x: -1, y: 0 });
    expect(composites(doc)).toEqual(composites(before));
    expectOneUndoStep(history, before);
  });

  it('is what resizeCanvas becomes inside the part', () => {
    const root = new History(stageDocument());
    const before = cloneDocument(root.doc);
    const inside = { doc: root.doc, apply: () => undefined, clipId: 'clip-W', clipRoot: root };
    expect(executeOp(inside, { op: 'resizeCanvas', width: 3, height: 3, offsetX: 1, offsetY: 0 })).toEqual({
      ok: true,
      changed: 0,
    });
    expect(root.doc.clips[0]).toMatchObject({ width: 3, height: 3 });
    expect(composites(root.doc)).toEqual(composites(before));
  });

  it('renames; its own name records nothing, another part\u2019s is refused', () => {
    const twoParts = () => {
      const document = stageDocument();
      document.clips.push({ ...document.clips[0], id: 'clip-T', name: 'Tail' });
      document.layers.push(placing('useT', 'clip-T'));
      return document;
    };
    const renamed = run({ op: 'renameClip', clipId: 'clip-W', name: ' Fin ' }, twoParts());
    expect(renamed.result).toEqual({ ok: true, changed: 0, clipId: 'clip-W' });
    expect(renamed.doc.clips[0].name).toBe('Fin');
    expectOneUndoStep(renamed.history, renamed.before);
    const same = run({ op: 'renameClip', clipId: 'clip-W', name: 'Wing' }, twoParts());
    expect(same.result.ok).toBe(true);
    expect(same.history.canUndo).toBe(false);
    expect(run({ op: 'renameClip', clipId: 'clip-W', name: 'Tail' }, twoParts()).result).toEqual({
      ok: false,
      error: 'duplicate part name: Tail',
    });
    expect(run({ op: 'renameClip', clipId: 'clip-Q', name: 'X' }, twoParts()).result).toEqual({
      ok: false,
      error: 'unknown clip: clip-Q',
    });
  });
});

describe('parts inside parts', () => {
  it('never places a part inside itself, directly or through another part', () => {
    const document = stageDocument();
    document.clips.push({
      ...document.clips[0],
      id: 'clip-T',
      name: 'Tail',
      layers: [placing('tw', 'clip-W')],
      cels: new Map(),
    });
    document.layers.push(placing('useT', 'clip-T'));
    const history = new History(document);
    for (const [into, place] of [
      ['clip-W', 'clip-W'],
      ['clip-W', 'clip-T'],
    ]) {
      expect(executeOp(history, { op: 'addLayer', kind: 'clip', clipId: place, intoClipId: into })).toMatchObject({
        ok: false,
        error: expect.stringContaining('it would contain itself (cycle)'),
      });
    }
  });

  it('scoped into a part, makeClip makes a nested part placed inside it', () => {
    const { doc, before, result } = run({
      op: 'makeClip',
      clipId: 'clip-W',
      layerIds: ['wl'],
      fromFrameId: 'w1',
      toFrameId: 'w2',
    });
    expect(result.ok).toBe(true);
    expect(doc.clips).toHaveLength(2);
    expect(doc.clips[0].layers.map((entry) => entry.kind)).toEqual(['clip']);
    expect(composites(doc)).toEqual(composites(before));
  });
});
