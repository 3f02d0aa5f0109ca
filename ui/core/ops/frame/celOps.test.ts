import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import type { Document } from '../../document/document';
import { cel, fixtureDocument, frame, layer, part, placing } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { applyOpsTransaction } from '../applyOpsTransaction';
import { executeOp } from '../executeOp';
import { tweenTestDocument } from '../tweenTestDocument';

const pixels = (history: History, layerId: string, frameId: string) =>
  Array.from(getCel(history.doc, layerId, frameId)?.pixels ?? []);
const imageOf = (history: History, layerId: string, frameId: string) => getCel(history.doc, layerId, frameId)?.imageId;

/** Frames f1..f6 on a 1 × 1 canvas; "ink" holds each frame's number, "paper" is empty, "folder" a group. */
function timeline(fields: Partial<Document> = {}): History {
  const ids = ['f1', 'f2', 'f3', 'f4', 'f5', 'f6'];
  return new History(
    fixtureDocument({
      width: 1,
      height: 1,
      layers: [
        layer('ink'),
        layer('paper'),
        layer('folder', { kind: 'group' }),
        layer('inner', { parentId: 'folder' }),
      ],
      frames: ids.map((id) => frame(id)),
      cels: new Map(ids.map((id, at) => [celKey('ink', id), cel('ink', id, Uint8Array.of(at + 1))])),
      ...fields,
    }),
  );
}

/** Links the cel of "ink" at `frameId` to the image of its cel at `toFrameId`. */
function link(history: History, frameId: string, toFrameId: string) {
  history.doc.cels.set(celKey('ink', frameId), { ...getCel(history.doc, 'ink', toFrameId)!, frameId });
}

describe('moveCels and copyCels', () => {
  it('fills the last frames and appends one past the end; undo removes the appended frame again', () => {
    const history = timeline();
    history.doc.frames[2].durationMs = 70;
    const before = cloneDocument(history.doc);
    const move = { op: 'moveCels', layerId: 'ink', frameIds: ['f1', 'f2', 'f3'], targetFrameIndex: 4 };
    expect(executeOp(history, move)).toEqual({ ok: true, changed: 3 });
    const appended = history.doc.frames[6];
    expect(history.doc.frames).toHaveLength(7);
    expect(appended.durationMs).toBe(70);
    expect(['f1', 'f2', 'f3', 'f5', 'f6', appended.id].map((id) => pixels(history, 'ink', id))).toEqual([
      [],
      [],
      [],
      [1],
      [2],
      [3],
    ]);
    expect(imageOf(history, 'ink', 'f5')).toBe('image-ink-f1');
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it('takes a whole link group along to another layer and copies a group that reaches outside the block', () => {
    const history = timeline();
    link(history, 'f2', 'f1');
    link(history, 'f6', 'f3');
    const move = {
      op: 'moveCels',
      layerId: 'ink',
      targetLayerId: 'paper',
      frameIds: ['f1', 'f2', 'f3'],
      targetFrameIndex: 0,
    };
    expect(executeOp(history, move)).toMatchObject({ ok: true, changed: 3 });
    expect(imageOf(history, 'paper', 'f1')).toBe('image-ink-f1');
    expect(imageOf(history, 'paper', 'f2')).toBe('image-ink-f1');
    expect(imageOf(history, 'paper', 'f3')).not.toBe('image-ink-f3');
    expect(pixels(history, 'paper', 'f3')).toEqual([3]);
    expect(imageOf(history, 'ink', 'f6')).toBe('image-ink-f3');
    expect(getCel(history.doc, 'ink', 'f1')).toBeUndefined();
  });

  it('copies with one new image per source image, links kept only inside the block', () => {
    const history = timeline();
    link(history, 'f2', 'f1');
    executeOp(history, { op: 'copyCels', layerId: 'ink', frameIds: ['f1', 'f2'], targetFrameIndex: 3 });
    const copied = getCel(history.doc, 'ink', 'f4')!;
    expect(copied.imageId).toBe(imageOf(history, 'ink', 'f5'));
    expect(copied.imageId).not.toBe('image-ink-f1');
    expect(pixels(history, 'ink', 'f4')).toEqual([1]);
    expect(pixels(history, 'ink', 'f1')).toEqual([1]);
  });

  it.each([
    ['onto its own place', { op: 'moveCels', layerId: 'ink', frameIds: ['f2', 'f3'], targetFrameIndex: 1 }, 2],
    [
      'of empty frames onto empty frames',
      { op: 'copyCels', layerId: 'paper', frameIds: ['f1'], targetFrameIndex: 2 },
      1,
    ],
  ])('records nothing for a move %s', (_, op, changed) => {
    const history = timeline();
    expect(executeOp(history, op)).toEqual({ ok: true, changed });
    expect(history.canUndo).toBe(false);
  });

  it('derives a span again when its start keyframe gets another drawing, in the same undo step', () => {
    const document = tweenTestDocument();
    document.layers.push(layer('other'));
    document.cels.set(celKey('other', 'f4'), cel('other', 'f4', Uint8Array.of(3, 0, 3)));
    const history = new History(document);
    const before = cloneDocument(history.doc);
    const copy = { op: 'copyCels', layerId: 'other', targetLayerId: 'ink', frameIds: ['f4'], targetFrameIndex: 0 };
    expect(executeOp(history, copy)).toMatchObject({ ok: true });
    expect(['f1', 'f2', 'f3'].map((id) => pixels(history, 'ink', id))).toEqual([
      [3, 0, 3],
      [3, 0, 3],
      [3, 0, 3],
    ]);
    expect(pixels(history, 'ink', 'f4')).toEqual([1, 2, 0]);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it.each([
    [{ layerId: 'folder' }, 'a group holds no cels: folder'],
    [{ layerId: 'gone' }, 'unknown layer: gone'],
    [{ targetLayerId: 'folder' }, 'cannot drop cels on a group: folder'],
    [{ targetLayerId: 'nowhere' }, 'unknown layer: nowhere'],
    [{ targetLayerId: 'inner' }, 'layer is locked by a parent group: inner'],
    [{ frameIds: [] }, 'moveCels needs at least 1 frameId'],
    [{ frameIds: ['f1', 'f3'] }, 'frameIds must be a contiguous block'],
    [{ targetFrameIndex: 7 }, 'target out of range: 7'],
    [
      { targetLayerId: 'use' },
      'placement cels are pixel-locked (clipId=clip-A): draw inside the part by passing clipId, or bakePlacement first',
    ],
  ])('refuses moveCels with %j, changing nothing', (fields, error) => {
    const history = timeline();
    history.doc.layers[2].locked = true;
    history.doc.layers.push(placing('use', 'clip-A'));
    history.doc.clips.push(part('clip-A'));
    const before = cloneDocument(history.doc);
    const op = { op: 'moveCels', layerId: 'ink', frameIds: ['f1'], targetFrameIndex: 2, ...fields };
    expect(executeOp(history, op)).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
  });

  it('refuses to move onto or out of a tween-derived cel', () => {
    const history = new History(tweenTestDocument());
    const error = 'tween-derived cel (tweenId=tween-1): bake the span first';
    expect(executeOp(history, { op: 'moveCels', layerId: 'ink', frameIds: ['f4'], targetFrameIndex: 1 })).toEqual({
      ok: false,
      error,
    });
    expect(executeOp(history, { op: 'moveCels', layerId: 'ink', frameIds: ['f3'], targetFrameIndex: 3 })).toEqual({
      ok: false,
      error,
    });
  });
});

describe('clearCels', () => {
  it('removes the cels that show something; a linked cel leaves its group', () => {
    const history = timeline();
    link(history, 'f2', 'f1');
    history.doc.cels.set(celKey('ink', 'f3'), cel('ink', 'f3', Uint8Array.of(0)));
    expect(executeOp(history, { op: 'clearCels', layerId: 'ink', frameIds: ['f2', 'f3', 'f5'] })).toEqual({
      ok: true,
      changed: 2,
    });
    expect(getCel(history.doc, 'ink', 'f2')).toBeUndefined();
    expect(pixels(history, 'ink', 'f1')).toEqual([1]);
    expect(pixels(history, 'ink', 'f3')).toEqual([0]);
    expect(executeOp(history, { op: 'clearCels', layerId: 'paper', frameIds: ['f1'] })).toEqual({
      ok: true,
      changed: 0,
    });
  });

  it('blanks the derived frames of a span whose start keyframe it clears, in the same undo step', () => {
    const history = new History(tweenTestDocument());
    executeOp(history, { op: 'setTweenSpan', tweenId: 'tween-1', easing: 'linear' });
    const before = cloneDocument(history.doc);
    executeOp(history, { op: 'clearCels', layerId: 'ink', frameIds: ['f1'] });
    expect(pixels(history, 'ink', 'f2')).toEqual([0, 0, 0]);
    expect(pixels(history, 'ink', 'f4')).toEqual([1, 2, 0]);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it.each([
    [{ layerId: 'folder' }, 'a group holds no cels: folder'],
    [{ frameIds: ['f1', 'f1'] }, 'duplicate frameIds'],
    [{ frameIds: ['f1', 9] }, 'unknown frame: 9'],
    [{ layerId: 'inner' }, 'layer is locked by a parent group: inner'],
  ])('refuses %j', (fields, error) => {
    const history = timeline();
    history.doc.layers[2].locked = true;
    expect(executeOp(history, { op: 'clearCels', layerId: 'ink', frameIds: ['f1'], ...fields })).toEqual({
      ok: false,
      error,
    });
  });
});

describe('linkCels and unlinkCels', () => {
  it('links the listed cels to the source image, empty frames included, and unlinks each into an image of its own', () => {
    const history = timeline();
    const before = cloneDocument(history.doc);
    expect(
      executeOp(history, { op: 'linkCels', layerId: 'paper', frameIds: ['f1', 'f2'], sourceFrameId: 'f3' }),
    ).toEqual({
      ok: true,
      changed: 2,
    });
    expect(new Set(['f1', 'f2', 'f3'].map((id) => imageOf(history, 'paper', id))).size).toBe(1);
    history.undo();
    expect([...history.doc.cels.keys()].filter((key) => key.startsWith('paper'))).toHaveLength(3);
    expect(history.doc.layers).toEqual(before.layers);

    const linked = timeline();
    executeOp(linked, { op: 'linkCels', layerId: 'ink', frameIds: ['f1', 'f2', 'f3'] });
    expect(pixels(linked, 'ink', 'f3')).toEqual([1]);
    expect(executeOp(linked, { op: 'unlinkCels', layerId: 'ink', frameIds: ['f1', 'f2', 'f2', 'f5'] })).toEqual({
      ok: true,
      changed: 2,
    });
    const images = ['f1', 'f2', 'f3'].map((id) => imageOf(linked, 'ink', id));
    expect(new Set(images).size).toBe(3);
    expect(['f1', 'f2', 'f3'].map((id) => pixels(linked, 'ink', id))).toEqual([[1], [1], [1]]);
  });

  it('passes the count check with one frame listed twice and links nothing', () => {
    const history = timeline();
    expect(executeOp(history, { op: 'linkCels', layerId: 'ink', frameIds: ['f1', 'f1'] })).toEqual({
      ok: true,
      changed: 0,
    });
    expect(history.canUndo).toBe(false);
  });

  it('derives a span again when its start frame is linked to another drawing', () => {
    const document = tweenTestDocument();
    document.frames.push(frame('f5'));
    document.cels.set(celKey('ink', 'f5'), cel('ink', 'f5', Uint8Array.of(0, 3, 3)));
    const history = new History(document);
    const before = cloneDocument(history.doc);
    executeOp(history, { op: 'linkCels', layerId: 'ink', frameIds: ['f1', 'f5'], sourceFrameId: 'f5' });
    expect(['f1', 'f2', 'f3'].map((id) => pixels(history, 'ink', id))).toEqual([
      [0, 3, 3],
      [0, 3, 3],
      [0, 3, 3],
    ]);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it.each([
    [{ frameIds: ['f1'] }, 'linkCels needs at least 2 frameIds'],
    [{ frameIds: ['f1', 'zz'] }, 'unknown frame: zz'],
    [{ sourceFrameId: 'zz' }, 'unknown frame: zz'],
    [{ layerId: 'inner' }, 'layer is locked by a parent group: inner'],
    [{ layerId: 'bin' }, 'a group holds no cels: bin'],
  ])('refuses linkCels with %j', (fields, error) => {
    const history = timeline();
    history.doc.layers[2].locked = true;
    history.doc.layers.push(layer('bin', { kind: 'group' }));
    const op = { op: 'linkCels', layerId: 'ink', frameIds: ['f1', 'f2'], ...fields };
    expect(executeOp(history, op)).toEqual({ ok: false, error });
  });
});

describe('links across a failed transaction', () => {
  it('a linked cel brought back by undo still shares its image with the cels it was linked to', () => {
    const history = timeline({ palette: { colors: [0, 0xff0000ff, 0x00ff00ff] } });
    link(history, 'f2', 'f1');
    executeOp(history, { op: 'deleteFrame', frameId: 'f2' });
    const failed = applyOpsTransaction(history, [
      { op: 'drawPixels', layerId: 'ink', frameId: 'f3', pixels: [{ x: 0, y: 0, color: '#ff0000' }] },
      { op: 'deleteFrame', frameId: 'f9' },
    ]);
    expect(failed).toMatchObject({ ok: false, failedIndex: 1 });
    history.undo();
    executeOp(history, { op: 'drawPixels', layerId: 'ink', frameId: 'f1', pixels: [{ x: 0, y: 0, color: '#00ff00' }] });
    expect([pixels(history, 'ink', 'f1'), pixels(history, 'ink', 'f2')]).toEqual([[2], [2]]);
  });

  it('redoing a merge gives back the cels it made, also when a later step relinked one before the failure', () => {
    const history = timeline();
    const merge = executeOp(history, { op: 'mergeLayers', layerIds: ['ink', 'paper'] });
    const merged = String(merge.ok && merge.layerId);
    const made = ['f1', 'f2'].map((id) => [imageOf(history, merged, id), pixels(history, merged, id)]);
    executeOp(history, { op: 'linkCels', layerId: merged, frameIds: ['f1', 'f2'] });
    expect(applyOpsTransaction(history, [{ op: 'deleteFrame', frameId: 'f9' }])).toMatchObject({ ok: false });
    history.undo();
    history.undo();
    history.redo();
    expect(['f1', 'f2'].map((id) => [imageOf(history, merged, id), pixels(history, merged, id)])).toEqual(made);
  });
});
