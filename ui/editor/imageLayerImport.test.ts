import { describe, expect, it } from 'vitest';
import { getCel } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import { fixtureDocument, layer } from '../core/document/documentFixtures';
import { celPixels, editorWith } from './editorFixtures';

/** A picture whose pixels are given as packed colours (0 transparent). */
function rgbaOf(colors: readonly number[]): Uint8Array {
  return Uint8Array.from(colors.flatMap((color) => [color >>> 24, (color >>> 16) & 255, (color >>> 8) & 255, color & 255]));
}

/** n distinct opaque colours, none of them in a palette built by `paletteOf`. */
const distinctColors = (n: number) => Array.from({ length: n }, (_, i) => packRgba(i % 256, i >> 8, 200));

/** Slot 0 and n - 1 colours that the pictures do not use. */
const paletteOf = (n: number) => [0, ...Array.from({ length: n - 1 }, (_, i) => packRgba(i % 256, i >> 8, 7))];

const red = packRgba(255, 0, 0);
const blue = packRgba(0, 0, 255);

describe('importImageAsLayer', () => {
  it('places the picture centred above the active layer, reusing equal slots and adding new ones, as one step', () => {
    const document = fixtureDocument({ width: 4, height: 4, palette: { colors: [0, red] }, layers: [layer('A'), layer('B')] });
    const { editor, history } = editorWith(document);
    editor.setActiveLayer('A');
    const result = editor.importImageAsLayer(rgbaOf([red, blue, 0, packRgba(9, 9, 9, 0)]), 2, 2, 'photo.png', false);
    expect(result).toEqual({ ok: true, quantized: null });
    const imported = history.doc.layers[1];
    expect(history.doc.layers.map((entry) => entry.id)).toEqual(['A', imported.id, 'B']);
    expect(imported).toMatchObject({ name: 'photo.png', visible: true, opacity: 1 });
    expect(editor.activeLayerId).toBe(imported.id);
    expect(history.doc.palette.colors).toEqual([0, red, blue]);
    expect(celPixels(history.doc, imported.id, 'f1')).toEqual([0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0]);
    expect(history.stepNames).toEqual(['importImage']);
    editor.undo();
    expect([history.doc.layers.length, history.doc.palette.colors]).toEqual([2, [0, red]]);
  });

  it('clips a picture larger than the canvas, or grows the canvas at the top left when asked', () => {
    const picture = rgbaOf([red, blue, blue, red, red, blue]);
    const clipped = editorWith(fixtureDocument({ width: 2, height: 2, layers: [layer('A')] }));
    clipped.editor.importImageAsLayer(picture, 3, 2, 'wide', false);
    const clippedLayer = clipped.history.doc.layers[1].id;
    // Offset floor((2 - 3) / 2) = -1: the picture's first column falls off the canvas, so blue takes the first new slot.
    expect(celPixels(clipped.history.doc, clippedLayer, 'f1')).toEqual([1, 1, 2, 1]);
    expect(clipped.history.doc.palette.colors).toEqual([0, blue, red]);
    expect(clipped.history.doc.width).toBe(2);

    const grown = editorWith(fixtureDocument({ width: 2, height: 2, layers: [layer('A')] }));
    grown.editor.importImageAsLayer(picture, 3, 2, 'wide', true);
    expect([grown.history.doc.width, grown.history.doc.height]).toEqual([3, 2]);
    expect(celPixels(grown.history.doc, grown.history.doc.layers[1].id, 'f1')).toEqual([1, 2, 2, 1, 1, 2]);
  });

  it('reduces 300 colours into a palette of 200 slots to at most 56 colours', () => {
    const { editor, history } = editorWith(fixtureDocument({ width: 20, height: 15, palette: { colors: paletteOf(200) }, layers: [layer('A')] }));
    const result = editor.importImageAsLayer(rgbaOf(distinctColors(300)), 20, 15, 'many', false);
    if (!result.ok || !result.quantized) throw new Error(`not reduced: ${JSON.stringify(result)}`);
    expect(result.quantized.from).toBe(300);
    expect(result.quantized.to).toBeLessThanOrEqual(56);
    expect(history.doc.palette.colors.length).toBe(200 + result.quantized.to);
    const pixels = getCel(history.doc, history.doc.layers[1].id, 'f1')!.pixels;
    expect(pixels.every((slot) => slot >= 200)).toBe(true);
  });

  it('refuses a picture when the palette is full and leaves the document as it was, canvas included', () => {
    const { editor, history } = editorWith(fixtureDocument({ width: 2, height: 2, palette: { colors: paletteOf(256) }, layers: [layer('A')] }));
    const before = history.revision;
    expect(editor.importImageAsLayer(rgbaOf(distinctColors(300)), 30, 10, 'x', true)).toEqual({ ok: false, error: 'paletteFull' });
    expect([history.doc.width, history.doc.layers.length, history.revision, history.stepNames]).toEqual([2, 1, before, []]);
  });

  it('reads only the pixels the buffer holds when it is shorter than its size says', () => {
    const { editor, history } = editorWith(fixtureDocument({ width: 2, height: 2, layers: [layer('A')] }));
    expect(editor.importImageAsLayer(rgbaOf([red]), 2, 2, 'short', false)).toEqual({ ok: true, quantized: null });
    expect(celPixels(history.doc, history.doc.layers[1].id, 'f1')).toEqual([1, 0, 0, 0]);
  });
});
