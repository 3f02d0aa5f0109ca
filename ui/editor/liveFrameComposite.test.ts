import { describe, expect, it } from 'vitest';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import type { Layer } from '../core/document/layer';
import { imageWriteCount } from '../core/document/imageWrites';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameView } from '../core/raster/blendFrame';
import { compositeUpdate } from '../core/raster/compositeUpdates';
import { editorWith } from './editorFixtures';
import { animationDocument } from './snapshotFixtures';

type Path = readonly (readonly [number, number])[];

/** Four layers over 24 × 20, two frames: the active layer is layer-1, under two more. */
function layered(change: (document: Document, layers: Layer[]) => void = () => {}): Document {
  const document = animationDocument({ width: 24, height: 20, layers: 4, frames: 2 });
  document.palette.colors.push(packRgba(250, 250, 10, 90));
  change(document, document.layers);
  return document;
}

const across: Path = [
  [-3, 4],
  [5, 5],
  [12, 9],
  [23, 19],
  [26, 22],
];
const corners: Path = [
  [0, 0],
  [0, 0],
  [23, 0],
  [23, 19],
  [0, 19],
];

/** Strokes and the documents they are drawn on: every kind of layer stack the blend treats apart. */
const cases: [name: string, document: () => Document, brush: number, path: Path, erase?: boolean][] = [
  ['four layers, one translucent colour', () => layered(), 5, across],
  ['two layers (blended entry by entry)', () => animationDocument({ width: 24, height: 20, layers: 2, frames: 2 }), 3, across],
  ['a hidden layer above and one at half opacity below', () => layered((_, layers) => {
    layers[3].visible = false;
    layers[0].opacity = 0.5;
  }), 4, corners],
  ['the active layer at opacity 0.3', () => layered((_, layers) => (layers[1].opacity = 0.3)), 2, across],
  ['the eraser over every layer', () => layered(), 6, across, true],
  ['a layer clipped to the active one', () => layered((_, layers) => (layers[2].clipped = true)), 3, corners],
  ['an outlined layer, whose ring reaches past the stroke', () =>
    layered((_, layers) => (layers[1].outline = { color: 2, width: 2, shape: 'circle', place: 'outside' })), 1, across],
  ['a tiled canvas, strokes wrapping round both edges', () => layered((document) => (document.tile = 'both')), 5, [
    [22, 18],
    [26, 23],
    [-2, 3],
  ]],
  ['mirrored across both axes', () => layered((document) => (document.symmetry = { ax2: 24, by2: 20, mirrors: ['x', 'y'] })), 3, across],
];

function brushes(size: number): Record<string, string> {
  return { 'uloeditor:brushes': JSON.stringify({ pen: { kind: 'round', size }, eraser: { kind: 'round', size } }) };
}

describe('the live composite of a stroke', () => {
  it.each(cases)('blends again only what the stroke wrote, yet shows exactly the full composite: %s', (_name, make, brush, path, erase) => {
    const { editor, history, frames } = editorWith(make(), brushes(brush));
    editor.setActiveLayer('layer-1');
    editor.setCurrentColor('#fafa0a5a');
    const base = editor.compositePixels;
    const baseCopy = base.slice();
    editor.startStroke();
    for (const [x, y] of path) {
      const before = editor.compositePixels;
      editor.setPixel(x, y, erase === true);
      const showing = frames.waiting > 0;
      frames.runFrame();
      const pixels = editor.compositePixels;
      expect(pixels).toEqual(flattenFrameView(applyPaletteVariant(history.doc), 'frame-0'));
      // Every showing is a picture other than the one before it.
      if (showing) expect(pixels).not.toBe(before);
    }
    // The snapshot's own composite is never written.
    expect(base).toEqual(baseCopy);
    editor.endStroke();
    expect(editor.compositePixels).toEqual(flattenFrameView(applyPaletteVariant(history.doc), 'frame-0'));
  });

  it('notes each picture as its predecessor plus the rectangle written, and a reused buffer as written again', () => {
    const { editor, frames } = editorWith(layered(), brushes(1));
    editor.setActiveLayer('layer-1');
    editor.setCurrentColor('#fafa0a5a');
    const base = editor.compositePixels;
    editor.startStroke();
    const steps: [number, number][] = [
      [2, 3],
      [4, 3],
      [4, 7],
    ];
    const shown: Uint8Array[] = [];
    const notes: unknown[] = [];
    for (const [x, y] of steps) {
      editor.setPixel(x, y);
      frames.runFrame();
      shown.push(editor.compositePixels);
      notes.push(compositeUpdate(editor.compositePixels));
    }
    expect(notes[0]).toEqual({ previous: base, previousWrites: 0, changed: { x: 2, y: 3, w: 1, h: 1 } });
    expect(notes[1]).toEqual({ previous: shown[0], previousWrites: 0, changed: { x: 3, y: 3, w: 2, h: 1 } });
    // The third showing takes the first buffer again, brought up to date in place.
    expect(shown[2]).toBe(shown[0]);
    expect(imageWriteCount(shown[2])).toBe(1);
    expect(notes[2]).toEqual({ previous: shown[1], previousWrites: 0, changed: { x: 4, y: 4, w: 1, h: 4 } });
  });

  it('starts again from the snapshot when it was built anew in the middle of the stroke', () => {
    const { editor, history, frames } = editorWith(layered(), brushes(2));
    editor.setActiveLayer('layer-1');
    editor.startStroke();
    editor.setPixel(3, 3);
    frames.runFrame();
    // Hiding the top layer rebuilds the snapshot while the stroke stays open.
    editor.runOp({ op: 'setLayerVisible', layerId: 'layer-3', visible: false });
    editor.setPixel(9, 9);
    frames.runFrame();
    expect(editor.compositePixels).toEqual(flattenFrameView(applyPaletteVariant(history.doc), 'frame-0'));
  });

  it.each<[string, (document: Document) => void, boolean]>([
    ['nothing else changed', () => {}, true],
    // The cel of frame-1 shows the same image, so that frame changed too.
    ['the cel is linked into another frame', (document) => {
      const drawn = document.cels.get('layer-1:frame-0');
      if (drawn) document.cels.set('layer-1:frame-1', { ...drawn, frameId: 'frame-1' });
    }, false],
  ])('keeps the last picture as the frame\'s composite after the stroke when %s', (_name, change, kept) => {
    const document = layered();
    change(document);
    const { editor, history, frames } = editorWith(document, brushes(3));
    editor.setActiveLayer('layer-1');
    editor.setCurrentColor('#fafa0a5a');
    const otherFrame = editor.frameComposite('frame-1');
    editor.startStroke();
    editor.setPixel(4, 4);
    frames.runFrame();
    const lastShown = editor.compositePixels;
    // Points after the last showing are brought in before the picture is kept.
    editor.setPixel(12, 8);
    editor.endStroke();
    expect(compositeUpdate(editor.compositePixels)?.previous === lastShown).toBe(kept);
    expect(editor.compositePixels).toEqual(flattenFrameView(applyPaletteVariant(history.doc), 'frame-0'));
    expect(editor.frameComposite('frame-1')).toEqual(flattenFrameView(applyPaletteVariant(history.doc), 'frame-1'));
    expect(editor.frameComposite('frame-1') === otherFrame).toBe(kept);
  });

  it('shows a colour the blend ink added to the palette once the stroke ends', () => {
    const { editor, history, frames } = editorWith(layered(), { ...brushes(3), 'uloeditor:inks': JSON.stringify({ pen: 'blend' }) });
    editor.setActiveLayer('layer-1');
    editor.setCurrentColor('#1020f080');
    const colours = history.doc.palette.colors.length;
    editor.startStroke();
    editor.setPixel(5, 5);
    frames.runFrame();
    editor.setPixel(9, 6);
    editor.endStroke();
    expect(history.doc.palette.colors.length).toBeGreaterThan(colours);
    expect(editor.compositePixels).toEqual(flattenFrameView(applyPaletteVariant(history.doc), 'frame-0'));
  });
});
