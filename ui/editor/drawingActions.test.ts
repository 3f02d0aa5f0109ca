import { beforeEach, describe, expect, it, vi } from 'vitest';
import { celKey } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { executeOp } from '../core/ops/executeOp';
import type { Op } from '../core/ops/op';
import type { EditorApi } from './editorApi';
import { celPixels, editorWith } from './editorFixtures';

vi.mock('../core/ops/executeOp', async (importOriginal) => {
  const engine = await importOriginal<typeof import('../core/ops/executeOp')>();
  return { executeOp: vi.fn(engine.executeOp) };
});

const ran = () => vi.mocked(executeOp).mock.calls.map(([, op]) => op);

beforeEach(() => {
  vi.mocked(executeOp).mockClear();
});

/** 8 × 8, layer "A" with one red pixel at (2, 2); slots 1 red, 2 green, 3..5 a dark-to-light grey ramp. */
function drawingDocument(fields: Partial<Document> = {}): Document {
  const pixels = new Uint8Array(64);
  pixels[2 * 8 + 2] = 1;
  return fixtureDocument({
    width: 8,
    height: 8,
    palette: { colors: [0, packRgba(255, 0, 0), packRgba(0, 255, 0), packRgba(30, 30, 30), packRgba(128, 128, 128), packRgba(230, 230, 230)] },
    layers: [layer('A')],
    frames: [frame('f1')],
    ramps: [{ id: 'ramp-grey', name: 'grey', indices: [3, 4, 5] }],
    cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', pixels)]]),
    ...fields,
  });
}

const cube = { shape: 'cube', x: 4, y: 7, size: { w: 4, d: 4, h: 2 }, ratio: [2, 1], chamfer: 0 };

describe('drawing actions run one named op on the active cel', () => {
  it.each<[string, Record<string, string>, (editor: EditorApi) => void, Op]>([
    ['a fill', {}, (editor) => editor.fill(1, 2), { op: 'fill', x: 1, y: 2, color: '#ff0000', sampleAllLayers: false }],
    [
      'a dithered fill of all layers in the selection, mirrored and wrapped',
      { 'uloeditor:inks': JSON.stringify({ fill: 'dither', pattern: 'd14' }), 'uloeditor:fillSampleAllLayers': '1' },
      (editor) => {
        editor.setSelection(new Set(['1,1', '9,9']));
        editor.toggleSymmetry();
        editor.toggleTileAxis('y');
        vi.mocked(executeOp).mockClear();
        editor.fill(1, 1);
      },
      {
        op: 'fill',
        x: 1,
        y: 1,
        color: '#ff0000',
        mask: { points: [{ x: 1, y: 1 }] },
        sampleAllLayers: true,
        symmetry: { ax2: 8, by2: 8, mirrors: ['x'] },
        wrap: 'y',
        dither: { pattern: 'd14', bg: 'transparent' },
      },
    ],
    [
      'text with its line height only when given',
      {},
      (editor) => editor.stampText(0, 1, { text: 'Hi', font: 'k5x7', scale: 2, letterSpacing: 1 }),
      { op: 'drawText', text: 'Hi', font: 'k5x7', x: 0, y: 1, scale: 2, letterSpacing: 1, color: '#ff0000' },
    ],
    [
      'a filled rectangle with an outline of the background colour, dithered',
      { 'uloeditor:shapeOutline': '1', 'uloeditor:inks': JSON.stringify({ shape: 'dither', ditherBg: 'bg' }) },
      (editor) => {
        editor.setCurrentTool('rect-fill');
        editor.drawShape(1, 1, 4, 3);
      },
      {
        op: 'drawShape',
        shape: 'rect',
        x0: 1,
        y0: 1,
        x1: 4,
        y1: 3,
        filled: true,
        color: '#ff0000',
        outline: '#00ff00',
        dither: { pattern: 'd12', bg: '#00ff00' },
      },
    ],
    [
      'one segment of a polyline, with its iso stair',
      { 'uloeditor:inks': JSON.stringify({ shape: 'dither' }) },
      (editor) => {
        editor.setCurrentTool('polyline');
        editor.drawShape(0, 0, 4, 2, [2]);
      },
      { op: 'drawShape', shape: 'line', x0: 0, y0: 0, x1: 4, y1: 2, filled: false, color: '#ff0000', iso: [2] },
    ],
    [
      'a polygon',
      {},
      (editor) => editor.drawPolygon([{ x: 0, y: 0 }, { x: 3, y: 0 }, { x: 0, y: 3 }], false),
      { op: 'drawPolygon', points: [{ x: 0, y: 0 }, { x: 3, y: 0 }, { x: 0, y: 3 }], filled: false, color: '#ff0000' },
    ],
    [
      'a gradient between the colours swapped',
      { 'uloeditor:gradient': JSON.stringify({ source: 'ramp', reverse: true }) },
      (editor) => editor.drawGradient(0, 0, 7, 0),
      {
        op: 'drawGradient',
        shape: 'linear',
        from: { x: 0, y: 0 },
        to: { x: 7, y: 0 },
        source: { kind: 'colors', fg: '#00ff00', bg: '#ff0000' },
      },
    ],
    [
      'a banded gradient along the active ramp, reversed',
      { 'uloeditor:gradient': JSON.stringify({ source: 'ramp', reverse: true, bands: true }) },
      (editor) => {
        editor.setActiveRampId('ramp-grey');
        editor.drawGradient(0, 0, 7, 0);
      },
      {
        op: 'drawGradient',
        shape: 'linear',
        from: { x: 0, y: 0 },
        to: { x: 7, y: 0 },
        source: { kind: 'ramp', rampId: 'ramp-grey', reverse: true },
        bands: true,
      },
    ],
    [
      'an iso solid with the faces of the current colour’s ramp and edges',
      { 'uloeditor:isoShapeEdges': '1' },
      (editor) => {
        editor.setCurrentColor('#808080');
        editor.drawIsoShape({ ...cube, chamfer: 1 });
      },
      {
        op: 'drawIsoShape',
        ...cube,
        chamfer: 1,
        faces: { top: '#808080', left: '#e6e6e6', right: '#1e1e1e' },
        edges: '#00ff00',
        color: '#808080',
      },
    ],
    ['clearing the cel', {}, (editor) => editor.clearCanvas(), { op: 'clearLayer' }],
    [
      'mirroring one half across the symmetry axis',
      {},
      (editor) => {
        editor.toggleMirror('y');
        editor.mirrorHalf('t2b');
      },
      { op: 'mirrorHalf', direction: 't2b', symmetry: { ax2: 8, by2: 8, mirrors: ['y'] } },
    ],
  ])('%s', (_case, preferences, act, op) => {
    const { editor } = editorWith(drawingDocument(), preferences);
    editor.setCurrentColor('#ff0000');
    editor.setBackgroundColor('#00ff00');
    act(editor);
    expect(ran()).toEqual([{ ...op, layerId: 'A', frameId: 'f1' }]);
  });

  it('paints the base colour of the slot the active variant shows as the chosen colour', () => {
    const document = drawingDocument();
    document.palette.variants = [{ id: 'variant-v', name: 'v', colors: [null, null, packRgba(1, 2, 3)] }];
    document.palette.activeVariantId = 'variant-v';
    const { editor } = editorWith(document);
    editor.setCurrentColor('#010203');
    editor.fill(0, 0);
    expect(ran()[0]).toMatchObject({ op: 'fill', color: '#00ff00' });
  });

  it('draws nothing for a tool that draws no shape, an empty text or an empty polygon', () => {
    const { editor } = editorWith(drawingDocument());
    editor.drawShape(0, 0, 3, 3);
    editor.stampText(0, 0, { text: '', font: 'k5x7', scale: 1, letterSpacing: 0 });
    editor.drawPolygon([]);
    expect(ran()).toEqual([]);
  });

  it.each([
    ['locked', { locked: true }, 'drawOnLocked'],
    ['hidden', { visible: false }, 'drawOnHidden'],
  ] as const)('reports a %s layer instead of drawing', (_case, fields, kind) => {
    const { editor, feedback } = editorWith(drawingDocument({ layers: [layer('A', fields)] }));
    editor.fill(0, 0);
    editor.drawGradient(0, 0, 3, 3);
    expect(ran()).toEqual([]);
    expect(feedback).toEqual([[kind], [kind]]);
  });

  it('draws an iso solid flat and says so when the colour is in no ramp', () => {
    const { editor, history, feedback } = editorWith(drawingDocument());
    editor.setCurrentColor('#ff0000');
    editor.drawIsoShape(cube);
    expect(ran()[0]).not.toHaveProperty('faces');
    expect(celPixels(history.doc, 'A', 'f1').filter((slot) => slot === 1).length).toBeGreaterThan(1);
    expect(feedback).toEqual([['isoNoRamp']]);
  });

  it('builds a new snapshot only when the drawing changed the document', () => {
    const { editor, history } = editorWith(drawingDocument());
    const before = editor.snapshot;
    editor.setCurrentColor('#ff0000');
    editor.fill(2, 2);
    expect(editor.snapshot).toBe(before);
    expect(history.canUndo).toBe(false);
    editor.fill(0, 0);
    expect(editor.snapshot).not.toBe(before);
    expect(editor.canUndo).toBe(true);
  });
});

describe('flipping', () => {
  it('flips the active cel within the selection and answers how many pixels moved', () => {
    const { editor, history } = editorWith(drawingDocument());
    expect(editor.flipPixels('x')).toEqual({ error: null, changed: 2 });
    expect(celPixels(history.doc, 'A', 'f1')[2 * 8 + 5]).toBe(1);
    editor.setActiveLayer('A');
    expect(editor.flipPixels('x', { layerIds: ['A'], frameIds: ['f1'] }).error).toBeNull();
    expect(celPixels(history.doc, 'A', 'f1')[2 * 8 + 2]).toBe(1);
  });

  it('flips each shared image of the cels once, all in one step', () => {
    const shared = Uint8Array.of(1, 0, 0, 0);
    const document = fixtureDocument({
      width: 4,
      height: 1,
      palette: { colors: [0, packRgba(255, 0, 0)] },
      layers: [layer('A'), layer('B')],
      frames: [frame('f1'), frame('f2')],
      cels: new Map([
        [celKey('A', 'f1'), cel('A', 'f1', shared, 'image-shared')],
        [celKey('A', 'f2'), cel('A', 'f2', shared, 'image-shared')],
        [celKey('B', 'f2'), cel('B', 'f2', Uint8Array.of(0, 1, 0, 0))],
      ]),
    });
    const { editor, history } = editorWith(document);
    expect(editor.flipPixels('x', { layerIds: ['B', 'A'], frameIds: ['f2', 'f1'] })).toEqual({ error: null, changed: 4 });
    expect(Array.from(shared)).toEqual([0, 0, 0, 1]);
    expect(celPixels(history.doc, 'B', 'f2')).toEqual([0, 0, 1, 0]);
    expect(history.stepNames).toEqual(['applyOps']);
  });
});

describe('canvas size', () => {
  it('trims to the pixels of all cels, and refuses an empty document', () => {
    const { editor } = editorWith(drawingDocument());
    expect(editor.trimCanvas()).toBe(true);
    expect(editor.canvasSize).toEqual({ width: 1, height: 1 });
    const empty = editorWith(drawingDocument({ cels: new Map() }));
    expect(empty.editor.trimCanvas()).toBe(false);
    expect(empty.history.revision).toBe(0);
  });

  it('centres the content, and leaves centred content without a step', () => {
    const { editor, history } = editorWith(drawingDocument());
    expect(editor.centerContent()).toBe(true);
    expect(celPixels(history.doc, 'A', 'f1')[3 * 8 + 3]).toBe(1);
    const steps = history.stepNames.length;
    expect(editor.centerContent()).toBe(true);
    expect(history.stepNames).toHaveLength(steps);
  });

  it('crops to the selection on the canvas, and ends the selection and floating pixels with the old size', () => {
    const { editor } = editorWith(drawingDocument());
    expect(editor.cropToSelection()).toBe(false);
    editor.setSelection(new Set(['1,1', '3,2', '20,20']));
    expect(editor.cropToSelection()).toBe(true);
    expect(editor.canvasSize).toEqual({ width: 3, height: 2 });
    expect(editor.selection).toBeNull();
  });

  it('puts a lifted move back before resizing, and drops the selection even at the same size', () => {
    const { editor, history } = editorWith(drawingDocument());
    editor.setCurrentTool('move');
    editor.beginMove(2, 2, false);
    expect(editor.floating).not.toBeNull();
    editor.resizeCanvas(8, 8, 1, 0);
    expect(editor.floating).toBeNull();
    expect(celPixels(history.doc, 'A', 'f1')[2 * 8 + 3]).toBe(1);
    editor.setSelection(new Set(['0,0']));
    editor.resizeCanvas(8, 8);
    expect(editor.selection).toBeNull();
  });
});
