import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cloneDocument } from '../../document/cloneDocument';
import { layer, placing, part } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';
import { tweenTestDocument } from '../tweenTestDocument';

const pose = { kind: 'rotate', degrees: 0 };
const path = {
  points: [
    { x: 0, y: 0 },
    { x: 2, y: 0 },
  ],
  smooth: false,
  closed: false,
};
const pixelsAt = (history: History, frameId: string) => Array.from(getCel(history.doc, 'ink', frameId)?.pixels ?? []);

/** The tween test document without its span: "ink" holds [1, 2, 0] at f1 and f4 (linked), blanks at f2 and f3. */
function freeHistory(): History {
  const document = tweenTestDocument();
  document.tweens = [];
  document.layers.push(layer('other'), layer('folder', { kind: 'group' }), placing('use', 'clip-A'));
  document.clips.push(part('clip-A'));
  return new History(document);
}

describe('addTweenSpan', () => {
  it('stores the earlier frame as the start, unlinks and derives the frames after it in one undo step', () => {
    const history = freeHistory();
    const before = cloneDocument(history.doc);
    const result = executeOp(history, { op: 'addTweenSpan', layerId: 'ink', fromFrameId: 'f4', toFrameId: 'f2', path });
    const span = history.doc.tweens[0];
    expect(result).toEqual({ ok: true, changed: 2, tweenId: span.id });
    expect(span).toEqual({
      id: span.id,
      layerId: 'ink',
      fromFrameId: 'f2',
      toFrameId: 'f4',
      path,
      easing: 'linear',
    });
    expect(Object.keys(span)).toEqual(['id', 'layerId', 'fromFrameId', 'toFrameId', 'path', 'easing']);
    expect(pixelsAt(history, 'f4')).toEqual([0, 0, 0]);
    expect(pixelsAt(history, 'f1')).toEqual([1, 2, 0]);
    expect(getCel(history.doc, 'ink', 'f4')?.imageId).not.toBe('image-src');
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it('stores an empty start cel where there is none, so drawing on the start frame drives the span', () => {
    const history = freeHistory();
    history.doc.cels.delete(celKey('ink', 'f1'));
    const before = cloneDocument(history.doc);
    executeOp(history, { op: 'addTweenSpan', layerId: 'ink', fromFrameId: 'f1', toFrameId: 'f3', path });
    expect(pixelsAt(history, 'f1')).toEqual([0, 0, 0]);
    executeOp(history, { op: 'drawPixels', layerId: 'ink', frameId: 'f1', pixels: [{ x: 0, y: 0, color: '#ff0000' }] });
    const [ink] = pixelsAt(history, 'f1');
    expect(pixelsAt(history, 'f3')).toEqual([0, 0, ink]);
    history.undo();
    history.undo();
    expect([history.doc.cels, history.doc.tweens]).toEqual([before.cels, before.tweens]);
  });

  it('derives one frame over two adjacent frames, and takes the same range on another layer', () => {
    const history = freeHistory();
    expect(
      executeOp(history, { op: 'addTweenSpan', layerId: 'ink', fromFrameId: 'f1', toFrameId: 'f2', params: pose }),
    ).toMatchObject({ changed: 1 });
    expect(pixelsAt(history, 'f2')).toEqual([1, 2, 0]);
    expect(
      executeOp(history, { op: 'addTweenSpan', layerId: 'other', fromFrameId: 'f1', toFrameId: 'f2', params: pose }),
    ).toMatchObject({ ok: true });
  });

  it.each([
    [{ layerId: 'gone' }, 'unknown layer: gone'],
    [{ fromFrameId: 'f9' }, 'unknown frame: f9'],
    [{ toFrameId: 'f1' }, 'tween span needs two distinct frames'],
    [{ easing: 'bounce' }, 'unknown easing: bounce'],
    [{ path }, 'addTweenSpan: params, path, and wave are exclusive (one span is one kind of tween)'],
    [{ params: undefined }, 'addTweenSpan: need params, deformerId, path, or wave'],
    [{ deformerId: 'deformer-x' }, 'provide either deformerId or params, not both'],
    [{ params: undefined, path: 5 }, 'tween path needs at least 2 points'],
    [{ params: undefined, wave: {} }, 'unknown wave axis: undefined'],
    [{ params: undefined, wave: { axis: { toString: 'x' } } }, 'unknown wave axis: {"toString":"x"}'],
    [{ toFrameId: 'f4' }, 'overlaps tween span tween-old (spans may not share frames)'],
    [{ layerId: 'folder' }, 'a group holds no cels: folder'],
    [
      { layerId: 'use' },
      'placement cels are pixel-locked (clipId=clip-A): draw inside the part by passing clipId, or bakePlacement first',
    ],
  ])('refuses %j, changing nothing', (fields, error) => {
    const history = freeHistory();
    history.doc.tweens.push({
      id: 'tween-old',
      layerId: 'ink',
      fromFrameId: 'f3',
      toFrameId: 'f4',
      easing: 'linear',
      params: { kind: 'rotate', degrees: 0 },
    });
    const before = cloneDocument(history.doc);
    const op = { op: 'addTweenSpan', layerId: 'ink', fromFrameId: 'f1', toFrameId: 'f2', params: pose, ...fields };
    expect(executeOp(history, op)).toEqual({ ok: false, error });
    expect(history.doc).toEqual(before);
  });

  it('refuses a locked layer', () => {
    const history = freeHistory();
    history.doc.layers[0].locked = true;
    expect(
      executeOp(history, { op: 'addTweenSpan', layerId: 'ink', fromFrameId: 'f1', toFrameId: 'f2', params: pose }),
    ).toEqual({
      ok: false,
      error: 'layer is locked: ink',
    });
  });
});

describe('setTweenSpan and bakeTweenSpan', () => {
  it('re-derives every derived frame and records one step even when nothing differs', () => {
    const history = new History(tweenTestDocument());
    const before = cloneDocument(history.doc);
    expect(executeOp(history, { op: 'setTweenSpan', tweenId: 'tween-1', easing: 'linear' })).toEqual({
      ok: true,
      changed: 2,
      tweenId: 'tween-1',
    });
    expect([pixelsAt(history, 'f2'), pixelsAt(history, 'f3')]).toEqual([
      [1, 2, 0],
      [1, 2, 0],
    ]);
    history.undo();
    expect(history.doc).toEqual(before);
  });

  it('changes the motion of the span\u2019s own kind', () => {
    const history = new History(tweenTestDocument({ params: undefined, path }));
    executeOp(history, {
      op: 'setTweenSpan',
      tweenId: 'tween-1',
      path: {
        points: [
          { x: 0, y: 0 },
          { x: 0, y: 0 },
        ],
      },
      easing: 'easeIn',
    });
    expect(history.doc.tweens[0]).toMatchObject({
      path: {
        points: [
          { x: 0, y: 0 },
          { x: 0, y: 0 },
        ],
      },
      easing: 'easeIn',
    });
    expect(pixelsAt(history, 'f3')).toEqual([1, 2, 0]);
  });

  it.each([
    [{ tweenId: 'tween-9' }, 'unknown tween span: tween-9'],
    [{}, 'setTweenSpan: nothing to update (need params, deformerId, path, wave, or easing)'],
    [{ path, wave: {} }, 'setTweenSpan: params, path, and wave are exclusive'],
    [{ path }, 'setTweenSpan: span tween-1 is a pose tween (bake it and create a path span instead)'],
    [{ easing: 'fast' }, 'unknown easing: fast'],
  ])('refuses setTweenSpan with %j', (fields, error) => {
    const history = new History(tweenTestDocument());
    expect(executeOp(history, { op: 'setTweenSpan', tweenId: 'tween-1', ...fields })).toEqual({ ok: false, error });
    expect(history.canUndo).toBe(false);
  });

  it('bakes a span so its former derived frames take drawing, and undo restores the record', () => {
    const history = new History(tweenTestDocument());
    const draw = { op: 'drawPixels', layerId: 'ink', frameId: 'f2', pixels: [{ x: 2, y: 0, color: '#ff0000' }] };
    expect(executeOp(history, draw)).toMatchObject({ ok: false });
    expect(executeOp(history, { op: 'bakeTweenSpan', tweenId: 'tween-1' })).toEqual({
      ok: true,
      changed: 0,
      tweenId: 'tween-1',
    });
    expect(executeOp(history, draw)).toMatchObject({ ok: true });
    history.undo();
    history.undo();
    expect(history.doc.tweens.map((span) => span.id)).toEqual(['tween-1']);
    expect(executeOp(history, { op: 'bakeTweenSpan' })).toEqual({ ok: false, error: 'unknown tween span: undefined' });
  });
});
