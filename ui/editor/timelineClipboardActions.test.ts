import { beforeEach, describe, expect, it } from 'vitest';
import { celKey, getCel } from '../core/document/cel';
import { packRgba, type Color } from '../core/document/color';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { flattenFrameView } from '../core/raster/blendFrame';
import { tweenTestDocument } from '../core/ops/tweenTestDocument';
import { celPixels, editorWith } from './editorFixtures';
import { getTimelineClipboard, setTimelineClipboard } from './timelineClipboard';

const red = packRgba(255, 0, 0);
const green = packRgba(0, 255, 0);
const blue = packRgba(0, 0, 255);

/** A 2 × 2 document whose layer "A" holds, per frame, the given pixels (null: no cel). */
function framesDocument(colors: Color[], cels: (number[] | null)[], durations = cels.map(() => 100)): Document {
  return fixtureDocument({
    palette: { colors: [0, ...colors] },
    layers: [layer('A')],
    frames: durations.map((durationMs, index) => ({ id: `f${index + 1}`, durationMs })),
    cels: new Map(
      cels.flatMap((pixels, index) =>
        pixels ? [[celKey('A', `f${index + 1}`), cel('A', `f${index + 1}`, Uint8Array.from(pixels))] as const] : [],
      ),
    ),
  });
}

beforeEach(() => setTimelineClipboard(null));

describe('copying and pasting cels', () => {
  it('overwrites the frames it meets and appends the rest with the copied durations, all in one undo step', () => {
    const source = editorWith(framesDocument([red], [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0]], [50, 60, 70]));
    expect(source.editor.copyCelsToClipboard('A', ['f1', 'f2', 'f3'])).toBe(3);

    const { editor, history } = editorWith(framesDocument([red], [[0, 0, 0, 1], [0, 0, 0, 1]]));
    const before = structuredClone({ frames: history.doc.frames, cels: [...history.doc.cels] });
    expect(editor.pasteCelsFromClipboard('A', 1)).toEqual({ count: 3, framesAdded: 2 });

    const document = history.doc;
    expect(document.frames.map((entry) => entry.durationMs)).toEqual([100, 100, 60, 70]);
    expect(celPixels(document, 'A', 'f1')).toEqual([0, 0, 0, 1]);
    expect(celPixels(document, 'A', 'f2')).toEqual([1, 0, 0, 0]);
    expect(celPixels(document, 'A', document.frames[2].id)).toEqual([0, 1, 0, 0]);
    expect(celPixels(document, 'A', document.frames[3].id)).toEqual([0, 0, 1, 0]);
    expect(history.stepNames).toEqual(['pasteCels']);
    expect(editor.frames.length).toBe(4);

    editor.undo();
    expect({ frames: document.frames, cels: [...document.cels] }).toEqual(before);
  });

  it.each<[string, (number[] | null)[], number[] | null, (number[] | null)[]]>([
    ['an entry without a cel clears the pixels it lands on', [null], [0, 1, 1, 0], [[0, 0, 0, 0]]],
    ['an entry without a cel over a frame without one does nothing', [null], null, [null]],
    ['pixels over a frame without a cel make one', [[1, 0, 0, 1]], null, [[1, 0, 0, 1]]],
  ])('%s', (_case, copied, target, expected) => {
    const source = editorWith(framesDocument([red], copied));
    source.editor.copyCelsToClipboard('A', ['f1']);
    const { editor, history } = editorWith(framesDocument([red], [target]));
    const cels = [...history.doc.cels];
    expect(editor.pasteCelsFromClipboard('A', 0)).toEqual({ count: 1, framesAdded: 0 });
    expect(getCel(history.doc, 'A', 'f1')?.pixels ?? null).toEqual(expected[0] && Uint8Array.from(expected[0]));
    editor.undo();
    expect([...history.doc.cels]).toEqual(cels);
  });

  it.each<[string, Partial<Document>, string, number, string]>([
    ['a missing layer', {}, 'nope', 0, 'unknown layer: nope'],
    ['a group', { layers: [layer('A'), layer('G', { kind: 'group', name: 'Heads' })] }, 'G', 0, 'cannot paste cels into a group: Heads'],
    ['a locked layer', { layers: [layer('A', { locked: true, name: 'Ink' })] }, 'A', 0, 'layer is locked: Ink'],
    [
      'a layer locked through its group',
      { layers: [layer('G', { kind: 'group', locked: true }), layer('A', { parentId: 'G', name: 'Ink' })] },
      'A',
      0,
      'layer is locked by a parent group: Ink',
    ],
    ['a start past the last frame', {}, 'A', 2, 'paste start out of range: 2'],
    ['a negative start', {}, 'A', -1, 'paste start out of range: -1'],
  ])('refuses %s and changes nothing', (_case, fields, layerId, start, error) => {
    editorWith(framesDocument([red], [[1, 1, 1, 1]])).editor.copyCelsToClipboard('A', ['f1']);
    const { editor, history } = editorWith({ ...framesDocument([green], [null, null]), ...fields });
    const revision = history.revision;
    expect(editor.pasteCelsFromClipboard(layerId, start)).toEqual({ error });
    expect(history.revision).toBe(revision);
    expect(history.doc.palette.colors).toEqual([0, green]);
  });

  it('answers null while the clipboard holds no cels, and copies nothing from a group or an unknown frame', () => {
    const { editor } = editorWith(framesDocument([red], [[1, 0, 0, 0]]));
    expect(editor.pasteCelsFromClipboard('A', 0)).toBeNull();
    expect(editor.copyCelsToClipboard('A', ['f1', 'gone'])).toBe(0);
    expect(editor.copyCelsToClipboard('A', [])).toBe(0);
    editor.copyLayersToClipboard(['A']);
    expect(editor.pasteCelsFromClipboard('A', 0)).toBeNull();
  });
});

describe('copying and pasting layers', () => {
  /** 2 × 2, palette red, green; group G holding A (linked cels over both frames) and B. */
  function layeredDocument(): Document {
    const shared = Uint8Array.from([1, 2, 0, 0]);
    return fixtureDocument({
      palette: { colors: [0, red, green] },
      layers: [layer('G', { kind: 'group' }), layer('A', { parentId: 'G', opacity: 0.5 }), layer('B', { parentId: 'G' })],
      frames: [frame('f1'), { id: 'f2', durationMs: 40 }],
      cels: new Map([
        [celKey('A', 'f1'), cel('A', 'f1', shared, 'image-shared')],
        [celKey('A', 'f2'), cel('A', 'f2', shared, 'image-shared')],
        [celKey('B', 'f2'), cel('B', 'f2', Uint8Array.from([0, 0, 2, 2]))],
      ]),
    });
  }

  it('shows the same colours in a tab with another palette, adding the colours it lacks', () => {
    const source = editorWith(layeredDocument());
    expect(source.editor.copyLayersToClipboard(['G'])).toBe(3);

    const target = fixtureDocument({ palette: { colors: [0, blue, green] }, layers: [layer('T')], frames: [frame('t1')] });
    const { editor, history } = editorWith(target);
    expect(editor.pasteLayersFromClipboard('T')).toEqual({ count: 3, framesAdded: 1 });

    const document = history.doc;
    expect(document.palette.colors).toEqual([0, blue, green, red]);
    expect(document.frames.map((entry) => entry.durationMs)).toEqual([100, 40]);
    // The source layers alone against their palette, and the pasted ones against theirs, look alike.
    document.layers.find((entry) => entry.id === 'T')!.visible = false;
    const seen = (doc: Document, frameId: string) => flattenFrameView(doc, frameId);
    expect(seen(document, document.frames[0].id)).toEqual(seen(source.history.doc, 'f1'));
    expect(seen(document, document.frames[1].id)).toEqual(seen(source.history.doc, 'f2'));
    expect(history.stepNames).toEqual(['pasteLayers']);
  });

  it('keeps the tree, the layer fields and the links, under new ids', () => {
    editorWith(layeredDocument()).editor.copyLayersToClipboard(['G']);
    const { editor, history } = editorWith(layeredDocument());
    editor.pasteLayersFromClipboard(null);
    const [group, a, b] = history.doc.layers.slice(3);
    expect(new Set([group.id, a.id, b.id, 'G', 'A', 'B']).size).toBe(6);
    expect([a.parentId, b.parentId]).toEqual([group.id, group.id]);
    expect(a.opacity).toBe(0.5);
    const first = getCel(history.doc, a.id, 'f1')!;
    const second = getCel(history.doc, a.id, 'f2')!;
    expect(second.imageId).toBe(first.imageId);
    expect(second.pixels).toBe(first.pixels);
    expect(first.imageId).not.toBe('image-shared');
    expect(getCel(history.doc, b.id, 'f1')).toBeUndefined();
  });

  it('keeps the top-left part of the copy from a larger canvas', () => {
    const big = fixtureDocument({
      width: 4,
      height: 4,
      palette: { colors: [0, red] },
      layers: [layer('A')],
      cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', Uint8Array.from({ length: 16 }, (_, at) => (at % 5 === 0 ? 1 : 0)))]]),
    });
    editorWith(big).editor.copyLayersToClipboard(['A']);
    const { editor, history } = editorWith(fixtureDocument({ palette: { colors: [0, red] }, layers: [layer('T')] }));
    editor.pasteLayersFromClipboard(null);
    const pasted = history.doc.layers[1];
    expect(celPixels(history.doc, pasted.id, 'f1')).toEqual([1, 0, 0, 1]);
  });

  it('lands above the outermost group of the named layer, at the top level', () => {
    editorWith(layeredDocument()).editor.copyLayersToClipboard(['B']);
    const { editor, history } = editorWith(
      fixtureDocument({
        layers: [
          layer('bottom'),
          layer('outer', { kind: 'group' }),
          layer('inner', { kind: 'group', parentId: 'outer' }),
          layer('deep', { parentId: 'inner' }),
          layer('top'),
        ],
      }),
    );
    editor.pasteLayersFromClipboard('deep');
    const ids = history.doc.layers.map((entry) => entry.id);
    expect(ids.slice(0, 4)).toEqual(['bottom', 'outer', 'inner', 'deep']);
    expect(ids[5]).toBe('top');
    expect(history.doc.layers[4].parentId).toBeUndefined();
  });

  it('reports a palette that cannot take the colours and pastes nothing', () => {
    editorWith(layeredDocument()).editor.copyLayersToClipboard(['A']);
    const full = Array.from({ length: 256 }, (_, slot) => (slot === 0 ? 0 : packRgba(slot, slot, 7)));
    const { editor, history } = editorWith(fixtureDocument({ palette: { colors: full }, layers: [layer('T')] }));
    expect(editor.pasteLayersFromClipboard('T')).toEqual({
      error: 'palette is full (255 opaque colors): remove a color first',
    });
    expect(history.doc.layers.map((entry) => entry.id)).toEqual(['T']);
    expect(history.doc.palette.colors).toEqual(full);
    expect(history.stepNames).toEqual([]);
  });

  it('copying layers replaces copied cels, and the clipboard outlives a change of tab', () => {
    const { editor } = editorWith(layeredDocument());
    editor.copyCelsToClipboard('A', ['f1']);
    editor.copyLayersToClipboard(['B']);
    editor.attachEditor(editorWith(layeredDocument()).history, null);
    expect(getTimelineClipboard()?.kind).toBe('layers');
    expect(editor.pasteLayersFromClipboard(null)).toEqual({ count: 1, framesAdded: 0 });
  });
});

describe('pasting cels into the keyframe of a tween span', () => {
  it('derives the span again in the same step', () => {
    const copied = tweenTestDocument();
    getCel(copied, 'ink', 'f1')!.pixels.set([3, 3, 1]);
    editorWith(copied).editor.copyCelsToClipboard('ink', ['f1']);
    const { editor, history } = editorWith(tweenTestDocument());
    expect(editor.pasteCelsFromClipboard('ink', 0)).toEqual({ count: 1, framesAdded: 0 });
    expect(['f1', 'f2', 'f3'].map((frameId) => celPixels(history.doc, 'ink', frameId))).toEqual([
      [3, 3, 1],
      [3, 3, 1],
      [3, 3, 1],
    ]);
    expect(history.stepNames).toHaveLength(1);
    editor.undo();
    expect(celPixels(history.doc, 'ink', 'f2')).toEqual([0, 0, 0]);
  });
});
