import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { tweenTestDocument } from '../core/ops/tweenTestDocument';
import { uiTextCatalog } from '../resources/uiTextCatalog';
import { celPixels, editorWith, pixelsHolding } from './editorFixtures';
import { moveFeedbackNotice } from './feedbackNotices';

const red = packRgba(255, 0, 0);
const green = packRgba(0, 255, 0);

/** A blank w × h canvas with one layer "A" and one frame "f1"; red in slot 1, green in slot 2. */
function canvas(width: number, height: number, fields: Partial<Document> = {}): Document {
  return fixtureDocument({ width, height, palette: { colors: [0, red, green] }, layers: [layer('A')], ...fields });
}

/** Pixel indices of a w-wide canvas from x, y pairs. */
const at = (width: number, ...points: [number, number][]) => points.map(([x, y]) => y * width + x).sort((a, b) => a - b);

/** One stroke through the points. */
function stroke(editor: ReturnType<typeof editorWith>['editor'], points: [number, number][], erase = false): void {
  editor.startStroke();
  for (const [x, y] of points) editor.setPixel(x, y, erase);
  editor.endStroke();
}

describe('freehand strokes', () => {
  it('writes a line of the current colour as one pixel step that undo and redo take back and bring back', () => {
    const { editor, history } = editorWith(canvas(8, 8));
    editor.setCurrentColor('#00ff00');
    stroke(editor, [
      [2, 2],
      [5, 2],
    ]);
    const line = at(8, [2, 2], [3, 2], [4, 2], [5, 2]);
    expect(pixelsHolding(history.doc, 'A', 'f1', 2)).toEqual(line);
    expect(pixelsHolding(history.doc, 'A', 'f1', 0)).toHaveLength(60);
    expect(history.stepNames).toEqual(['pixelDelta']);
    expect(editor.canUndo).toBe(true);
    editor.undo();
    expect(pixelsHolding(history.doc, 'A', 'f1', 0)).toHaveLength(64);
    expect(editor.cels.has(celKey('A', 'f1'))).toBe(false);
    editor.redo();
    expect(pixelsHolding(history.doc, 'A', 'f1', 2)).toEqual(line);
  });

  it('adds a colour that is not in the palette yet', () => {
    const { editor, history } = editorWith(canvas(4, 1));
    editor.setCurrentColor('#123456');
    stroke(editor, [[1, 0]]);
    expect(history.doc.palette.colors[3]).toBe(packRgba(0x12, 0x34, 0x56));
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([0, 3, 0, 0]);
  });

  it('refuses a locked layer with the locked notice and changes nothing', () => {
    const { editor, history, feedback } = editorWith(canvas(4, 4, { layers: [layer('A', { locked: true })] }));
    editor.startStroke();
    editor.setPixel(1, 1);
    editor.setPixel(3, 1);
    editor.endStroke();
    editor.setPixel(2, 2);
    expect(feedback).toEqual([['drawOnLocked']]);
    expect(moveFeedbackNotice(uiTextCatalog.en, feedback[0][0])).toEqual({
      text: 'This layer is locked — click the padlock to unlock it',
      kind: 'error',
      flash: true,
    });
    expect(celPixels(history.doc, 'A', 'f1')).toEqual(new Array(16).fill(0));
    expect(history.revision).toBe(0);
  });

  it('erases the mirrored pixel too under symmetry "x", in one step', () => {
    const document = canvas(16, 8, {
      cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', new Uint8Array(128).fill(1))]]),
    });
    const { editor, history } = editorWith(document);
    editor.toggleMirror('x');
    expect(editor.symmetry).toEqual({ ax2: 16, by2: 8, mirrors: ['x'] });
    editor.setCurrentTool('eraser');
    stroke(editor, [[2, 5]]);
    expect(pixelsHolding(history.doc, 'A', 'f1', 0)).toEqual(at(16, [2, 5], [13, 5]));
    expect(history.stepNames).toEqual(['pixelDelta']);
  });

  it('drops the corners of a staircase with pixel-perfect on, painting the last pixel when the stroke ends', () => {
    const staircase: [number, number][] = [
      [0, 0],
      [1, 0],
      [1, 1],
      [2, 1],
      [2, 2],
      [3, 2],
    ];
    const perfect = editorWith(canvas(4, 3), { 'uloeditor:pixelPerfect': '1' });
    perfect.editor.setCurrentColor('#ff0000');
    perfect.editor.startStroke();
    for (const [x, y] of staircase) perfect.editor.setPixel(x, y);
    expect(pixelsHolding(perfect.history.doc, 'A', 'f1', 1)).toEqual(at(4, [0, 0], [1, 1], [2, 2]));
    perfect.editor.endStroke();
    expect(pixelsHolding(perfect.history.doc, 'A', 'f1', 1)).toEqual(at(4, [0, 0], [1, 1], [2, 2], [3, 2]));
    expect(perfect.history.stepNames).toEqual(['pixelDelta']);

    const plain = editorWith(canvas(4, 3));
    plain.editor.setCurrentColor('#ff0000');
    stroke(plain.editor, staircase);
    expect(pixelsHolding(plain.history.doc, 'A', 'f1', 1)).toEqual(at(4, ...staircase));
  });

  it('never paints a transparent pixel nor clears a painted one under the alpha lock', () => {
    const document = canvas(4, 1, {
      layers: [layer('A', { alphaLocked: true })],
      cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', Uint8Array.of(1, 0, 1, 0))]]),
    });
    const { editor, history } = editorWith(document);
    editor.setCurrentColor('#00ff00');
    stroke(editor, [
      [0, 0],
      [3, 0],
    ]);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([2, 0, 2, 0]);
    stroke(
      editor,
      [
        [0, 0],
        [3, 0],
      ],
      true,
    );
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([2, 0, 2, 0]);
    expect(history.stepNames).toEqual(['pixelDelta']);
  });

  it('paints only the selected pixels', () => {
    const { editor, history } = editorWith(canvas(4, 1));
    editor.setSelection(new Set(['1,0', '2,0']));
    editor.setCurrentColor('#ff0000');
    stroke(editor, [
      [0, 0],
      [3, 0],
    ]);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([0, 1, 1, 0]);
  });

  it('stamps the tool brush along the line, and wraps it round the edges in tile mode', () => {
    const brushes = JSON.stringify({ pen: { kind: 'square', size: 3 }, eraser: { kind: 'round', size: 1 } });
    const { editor, history } = editorWith(canvas(6, 4), { 'uloeditor:brushes': brushes });
    editor.setCurrentColor('#ff0000');
    stroke(editor, [
      [1, 1],
      [2, 1],
    ]);
    expect(pixelsHolding(history.doc, 'A', 'f1', 1)).toEqual(at(6, [0, 0], [1, 0], [2, 0], [3, 0], [0, 1], [1, 1], [2, 1], [3, 1], [0, 2], [1, 2], [2, 2], [3, 2]));
    editor.undo();
    editor.toggleTileAxis('x');
    stroke(editor, [[0, 3]]);
    // Rows 2 and 3 are on the canvas; the column left of 0 wraps to 5.
    expect(pixelsHolding(history.doc, 'A', 'f1', 1)).toEqual(at(6, [0, 2], [1, 2], [5, 2], [0, 3], [1, 3], [5, 3]));
  });

  it('ignores a point off the canvas unless the tile mode wraps that axis', () => {
    const { editor, history } = editorWith(canvas(4, 2));
    editor.setCurrentColor('#ff0000');
    editor.setPixel(-1, 0);
    expect(history.revision).toBe(0);
    editor.toggleTileMode();
    editor.setPixel(-1, 1);
    expect(pixelsHolding(history.doc, 'A', 'f1', 1)).toEqual(at(4, [3, 1]));
  });

  it('takes away with its undo the cel a stroke had to make, and leaves none for a stroke that changed nothing', () => {
    const { editor, history } = editorWith(canvas(4, 1));
    const savedText = () => JSON.stringify(toDocumentFile(history.doc));
    const before = savedText();
    editor.setCurrentColor('#ff0000');
    stroke(editor, [[1, 0]]);
    const made = history.doc.cels.get(celKey('A', 'f1'));
    expect(made?.pixels).toEqual(Uint8Array.of(0, 1, 0, 0));
    editor.undo();
    expect(history.doc.cels.has(celKey('A', 'f1'))).toBe(false);
    expect(savedText()).toBe(before);
    editor.redo();
    expect(history.doc.cels.get(celKey('A', 'f1'))?.imageId).toBe(made?.imageId);
    editor.undo();

    // Erasing where nothing is, inside a stroke and as a single point.
    stroke(editor, [[2, 0]], true);
    editor.setPixel(3, 0, true);
    expect(savedText()).toBe(before);
    expect(history.stepNames).toEqual([]);
  });

  it('records each point as its own step when no stroke is open', () => {
    const { editor, history } = editorWith(canvas(4, 1));
    editor.setCurrentColor('#ff0000');
    editor.setPixel(0, 0);
    editor.setPixel(3, 0);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 0, 0, 1]);
    expect(history.stepNames).toEqual(['pixelDelta', 'pixelDelta']);
  });

  it('draws a straight line from the end of the previous stroke when asked to continue it', () => {
    const { editor, history } = editorWith(canvas(6, 1));
    editor.setCurrentColor('#ff0000');
    stroke(editor, [[0, 0]]);
    editor.setCurrentColor('#00ff00');
    editor.startStroke(true);
    editor.setPixel(4, 0);
    editor.endStroke();
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([1, 2, 2, 2, 2, 0]);
  });

  it('paints the base colour of the slot that shows the chosen colour while a variant is active', () => {
    const document = canvas(4, 1, {
      palette: {
        colors: [0, red, green, packRgba(0, 0, 255)],
        variants: [{ id: 'variant-night', name: 'night', colors: [null, null, null, packRgba(10, 20, 30)] }],
        activeVariantId: 'variant-night',
      },
    });
    const { editor, history } = editorWith(document);
    editor.setCurrentColor('#0a141e');
    stroke(editor, [[2, 0]]);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([0, 0, 3, 0]);
    expect(history.doc.palette.colors).toHaveLength(4);
  });

  it('comes back as one step with the tween frames it derives', () => {
    const { editor, history } = editorWith(tweenTestDocument());
    editor.setActiveLayer('ink');
    editor.setCurrentColor('#00000003');
    stroke(editor, [[2, 0]]);
    expect(history.stepNames).toEqual(['pixelDelta+tween']);
    expect(celPixels(history.doc, 'ink', 'f2')).toEqual([1, 2, 3]);
    editor.undo();
    expect(celPixels(history.doc, 'ink', 'f1')).toEqual([1, 2, 0]);
    expect(celPixels(history.doc, 'ink', 'f2')).toEqual([0, 0, 0]);
  });
});

describe('stroke inks', () => {
  /** A ramp of slots 1 (dark) → 2 → 3 (light). */
  function rampCanvas(pixels: number[]): Document {
    return fixtureDocument({
      width: pixels.length,
      height: 1,
      palette: { colors: [0, packRgba(20, 20, 20), packRgba(120, 120, 120), packRgba(240, 240, 240), red] },
      layers: [layer('A')],
      frames: [frame('f1')],
      ramps: [{ id: 'ramp-grey', name: 'grey', indices: [1, 2, 3] }],
      cels: new Map([[celKey('A', 'f1'), cel('A', 'f1', Uint8Array.from(pixels))]]),
    });
  }

  function shadeEditor(pixels: number[], shadeDir: 'darker' | 'lighter') {
    const inks = JSON.stringify({ pen: 'shade', shadeDir });
    const setup = editorWith(rampCanvas(pixels), { 'uloeditor:inks': inks });
    setup.editor.setActiveRampId('ramp-grey');
    return setup;
  }

  it('shades each ramp pixel once per stroke however often it is passed, and reports the shift', () => {
    const { editor, history, inkNotices } = shadeEditor([3, 2, 4, 0], 'darker');
    stroke(editor, [
      [0, 0],
      [3, 0],
      [0, 0],
    ]);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([2, 1, 4, 0]);
    expect(inkNotices).toEqual(['shifted']);
  });

  it.each([
    ['at the dark end', [1, 1], 'darker', false, 'clampedDark'],
    ['at the light end', [3], 'lighter', false, 'clampedLight'],
    ['at the light end, the alt key turning it lighter', [3], 'darker', true, 'clampedLight'],
    ['off the ramp', [4, 0], 'darker', false, 'outside'],
  ] as const)('changes nothing %s and says so', (_case, pixels, direction, alt, notice) => {
    const { editor, history, inkNotices } = shadeEditor([...pixels], direction);
    editor.startStroke();
    for (let x = 0; x < pixels.length; x++) editor.setPixel(x, 0, false, alt);
    editor.endStroke();
    expect(celPixels(history.doc, 'A', 'f1')).toEqual(pixels);
    expect(inkNotices).toEqual([notice]);
    expect(history.canUndo).toBe(false);
  });

  it('paints solid when no ramp is active', () => {
    const { editor, history } = editorWith(rampCanvas([1, 2]), { 'uloeditor:inks': JSON.stringify({ pen: 'shade' }) });
    editor.setCurrentColor('#ff0000');
    stroke(editor, [[0, 0]]);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([4, 2]);
  });

  it('dithers on the canvas-anchored pattern, leaving the other pixels or painting them the background colour', () => {
    const half = editorWith(canvas(4, 2), { 'uloeditor:inks': JSON.stringify({ pen: 'dither', pattern: 'd12' }) });
    half.editor.setCurrentColor('#ff0000');
    stroke(half.editor, [
      [0, 0],
      [3, 0],
      [3, 1],
      [0, 1],
    ]);
    expect(celPixels(half.history.doc, 'A', 'f1')).toEqual([1, 0, 1, 0, 0, 1, 0, 1]);

    const filled = editorWith(canvas(4, 1), { 'uloeditor:inks': JSON.stringify({ pen: 'dither', pattern: 'd12', ditherBg: 'bg' }) });
    filled.editor.setCurrentColor('#ff0000');
    filled.editor.setBackgroundColor('#00ff00');
    stroke(filled.editor, [
      [0, 0],
      [3, 0],
    ]);
    expect(celPixels(filled.history.doc, 'A', 'f1')).toEqual([1, 2, 1, 2]);
  });

  it('blends a translucent colour over each pixel once, adding the mixes to the palette', () => {
    const { editor, history } = editorWith(canvas(3, 1), { 'uloeditor:inks': JSON.stringify({ pen: 'blend' }) });
    editor.setCurrentColor('#0000ff80');
    stroke(editor, [
      [0, 0],
      [2, 0],
      [0, 0],
    ]);
    const { colors } = history.doc.palette;
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([3, 3, 3]);
    expect(colors[3]).toBe(packRgba(0, 0, 255, 128));
  });

  it('leaves the pixels it cannot mix into a full palette and says so at the end', () => {
    const colors = [0, ...Array.from({ length: 255 }, (_, i) => packRgba(i, 1, 1))];
    const document = fixtureDocument({ width: 2, height: 1, palette: { colors }, layers: [layer('A')] });
    const { editor, history, inkNotices } = editorWith(document, { 'uloeditor:inks': JSON.stringify({ pen: 'blend' }) });
    editor.setCurrentColor('#0000ff80');
    stroke(editor, [[0, 0]]);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([0, 0]);
    expect(inkNotices).toEqual(['blendPaletteFull']);
  });

  it('paints a colour brush in its own colours', () => {
    const customBrushes = JSON.stringify([{ id: 'brush-1', name: 'duo', w: 2, h: 1, cells: ['#ff0000', '#00ff00'] }]);
    const brushes = JSON.stringify({ pen: { kind: 'custom', brushId: 'brush-1', mode: 'colors' }, eraser: { kind: 'round', size: 1 } });
    const { editor, history } = editorWith(canvas(4, 1), { 'uloeditor:customBrushes': customBrushes, 'uloeditor:brushes': brushes });
    stroke(editor, [[2, 0]]);
    expect(celPixels(history.doc, 'A', 'f1')).toEqual([0, 1, 2, 0]);
  });
});
