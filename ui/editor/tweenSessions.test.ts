import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import type { TweenSpan } from '../core/document/tweenSpan';
import { editorWith } from './editorFixtures';

/** 8 × 8, layer "a" with one pixel at (2, 2) in f1 and nothing in f2; three frames; the given spans. */
function tweenDocument(tweens: TweenSpan[] = []): Document {
  const pixels = new Uint8Array(64);
  pixels[18] = 1;
  return fixtureDocument({
    width: 8,
    height: 8,
    palette: { colors: [0, 0xff0000ff] },
    layers: [layer('a')],
    frames: [frame('f1'), frame('f2'), frame('f3')],
    cels: new Map([[celKey('a', 'f1'), cel('a', 'f1', pixels)]]),
    tweens,
  });
}

const span = (fields: Partial<TweenSpan>): TweenSpan => ({
  id: 'tween-1',
  layerId: 'a',
  fromFrameId: 'f1',
  toFrameId: 'f3',
  easing: 'linear',
  ...fields,
});

describe('path sessions', () => {
  it('start at the centre of the start cel, in frame order whichever end is given first, and apply as one span', () => {
    const { editor, history } = editorWith(tweenDocument());
    expect(editor.beginTweenPathSession('a', 'f3', 'f1')).toBe(true);
    expect(editor.pathSession).toMatchObject({ fromFrameId: 'f1', toFrameId: 'f3', steps: 2, points: [{ x: 3, y: 3 }] });
    expect(editor.activeFrameId).toBe('f1');
    editor.addPathPoint({ x: 6, y: 3 });
    editor.movePathPoint(1, { x: 7, y: 3 });
    editor.setPathSmooth(false);
    expect(editor.applyPathSession()).toBeNull();
    expect(editor.pathSession).toBeNull();
    expect(history.doc.tweens).toHaveLength(1);
    expect(history.doc.tweens[0].path).toEqual({ points: [{ x: 3, y: 3 }, { x: 7, y: 3 }], smooth: false, closed: false });
  });

  it('refuse an empty start cel and a span of one frame', () => {
    const { editor } = editorWith(tweenDocument());
    expect(editor.beginTweenPathSession('a', 'f2', 'f3')).toBe(false);
    expect(editor.beginTweenPathSession('a', 'f1', 'f1')).toBe(false);
    expect(editor.pathSession).toBeNull();
  });

  it('a failed apply keeps the session open with its error', () => {
    const { editor } = editorWith(tweenDocument());
    editor.beginTweenPathSession('a', 'f1', 'f3');
    expect(editor.applyPathSession()).toEqual(expect.any(String));
    expect(editor.pathSession).not.toBeNull();
  });
});

describe('wave sessions', () => {
  it('start with a sway of 2 pixels one canvas high, merge patches and drop the anchor on an undefined one', () => {
    const { editor, history } = editorWith(tweenDocument());
    expect(editor.beginTweenWaveSession('a', 'f1', 'f3')).toBe(true);
    expect(editor.waveSession!.wave).toEqual({ axis: 'x', amplitude: 2, wavelength: 8, cycles: 1 });
    editor.updateWaveSession({ anchor: 'low', amplitude: 3 });
    editor.updateWaveSession({ anchor: undefined });
    expect(editor.waveSession!.wave).toEqual({ axis: 'x', amplitude: 3, wavelength: 8, cycles: 1 });
    expect(editor.applyWaveSession()).toBeNull();
    expect(history.doc.tweens[0].wave?.amplitude).toBe(3);
  });

  it('refuse an empty start cel', () => {
    const { editor } = editorWith(tweenDocument());
    expect(editor.beginTweenWaveSession('a', 'f2', 'f3')).toBe(false);
    expect(editor.waveSession).toBeNull();
  });
});

describe('tween spans', () => {
  it('without a transform session a span cannot be made from it, and says so in the interface language', () => {
    const { editor } = editorWith(tweenDocument());
    expect(editor.createTweenSpan('a', 'f1', 'f3')).toBe('No active transform session');
  });

  it.each([
    ['a rotate span', span({ params: { kind: 'rotate', degrees: 10 } }), false],
    ['a missing span', span({ id: 'other', params: { kind: 'puppet', pins: [] } }), false],
    ['a span of one frame', span({ toFrameId: 'f1', wave: { axis: 'x', amplitude: 1, wavelength: 4, cycles: 1 } }), false],
  ])('opening %s does nothing', (_name, tween, opened) => {
    const { editor } = editorWith(tweenDocument([tween]));
    expect(editor.openTweenSpan('tween-1')).toBe(opened);
    expect([editor.transformKind, editor.pathSession, editor.waveSession]).toEqual([null, null, null]);
  });

  it('opens a deformer span as a transform on its last frame that sets the span on commit', () => {
    const { editor, history } = editorWith(tweenDocument([span({ params: { kind: 'puppet', pins: [] } })]));
    expect(editor.openTweenSpan('tween-1')).toBe(true);
    expect([editor.transformKind, editor.transformTweenId, editor.activeFrameId]).toEqual(['puppet', 'tween-1', 'f3']);
    editor.addPin(2, 2);
    editor.movePin(0, 4, 2);
    expect(editor.commitTransform()).toBeNull();
    const params = history.doc.tweens[0].params;
    expect(params?.kind === 'puppet' && params.pins).toEqual([{ src: { x: 2, y: 2 }, dst: { x: 4, y: 2 } }]);
  });

  it('keyframes a range: the pose session over the start cel adds a span on commit', () => {
    const { editor, history } = editorWith(tweenDocument());
    editor.beginTweenSpanSession('a', 'f1', 'f3', 'freeTransform');
    expect([editor.transformTweenPending, editor.activeFrameId]).toEqual([true, 'f3']);
    expect(editor.transformCorners![2]).toEqual({ x: 8, y: 8 });
    expect(editor.commitTransform()).toBeNull();
    expect(history.doc.tweens).toHaveLength(1);
    expect(editor.transformKind).toBeNull();
  });
});

describe('the wave preview', () => {
  it('plays the swayed start frame step by step while the session runs, and stops with it', () => {
    const due: { callback: () => void; ms: number }[] = [];
    const stepTimer = { set: (callback: () => void, ms: number) => due.push({ callback, ms }), clear: () => {} };
    const { editor, history } = editorWith(tweenDocument(), {}, { stepTimer });
    const still = editor.compositePixels;
    editor.beginTweenWaveSession('a', 'f1', 'f3');
    editor.updateWaveSession({ amplitude: 2, wavelength: 8, cycles: 1 });
    // Step 0 is the undistorted frame; step 1 sways row 2 of the pixel at (2, 2).
    expect(due.map((entry) => entry.ms)).toEqual([100]);
    due.shift()!.callback();
    const swayed = editor.compositePixels;
    expect(swayed).not.toEqual(still);
    expect(history.canUndo).toBe(false);
    editor.cancelWaveSession();
    expect(editor.compositePixels).toEqual(still);
    due.shift()!.callback();
    expect(due).toHaveLength(0);
  });
});

describe('the colour-cycle preview', () => {
  it('shows the active frame in the colours the cycles give as time goes on, and the document again when off', () => {
    const due: { callback: () => void; ms: number }[] = [];
    const stepTimer = { set: (callback: () => void, ms: number) => due.push({ callback, ms }), clear: () => {} };
    let time = 1000;
    const document = tweenDocument();
    document.palette.colors = [0, 0xff0000ff, 0x0000ffff];
    document.ramps = [{ id: 'ramp-1', name: 'r', indices: [1, 2], cycle: { stepMs: 100, direction: 'forward', enabled: true } }];
    const { editor, history } = editorWith(document, {}, { stepTimer, clock: () => time });
    const shownAt18 = () => Array.from(editor.compositePixels.subarray(18 * 4, 18 * 4 + 4));
    expect(shownAt18()).toEqual([255, 0, 0, 255]);
    editor.toggleCyclePreview();
    expect([editor.cyclePreview, shownAt18(), due.map((entry) => entry.ms)]).toEqual([true, [255, 0, 0, 255], [100]]);
    time += 150;
    due.shift()!.callback();
    expect([shownAt18(), due.map((entry) => entry.ms)]).toEqual([[0, 0, 255, 255], [50]]);
    editor.toggleCyclePreview();
    expect([editor.cyclePreview, history.canUndo, shownAt18()]).toEqual([false, false, [255, 0, 0, 255]]);
  });
});
