import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import {
  cel,
  fixtureDocument,
  frame,
  layer,
  mutualPartsDocument,
  part,
  placing,
} from '../core/document/documentFixtures';
import type { Document } from '../core/document/document';
import { rowsOf } from '../core/raster/pictureFixtures';
import { explodeParts } from './explodeParts';
import { resolvePartExportModes } from './partExportModes';

/**
 * A 4 × 2 document of three frames placing part "Dot" twice: at (0, 0) over f1..f3 and at (2, 1)
 * over f2..f3. The part has two frames: its layer "ink" shows slot 5 at its top-left pixel in
 * frame 1 and slot 6 in frame 2.
 */
function twiceDocument(): Document {
  const dot = part('clip-dot', [layer('ink')]);
  dot.name = 'Dot';
  dot.frames = [frame('pf1'), frame('pf2')];
  dot.cels.set(celKey('ink', 'pf1'), cel('ink', 'pf1', Uint8Array.from([5, 0, 0, 0])));
  dot.cels.set(celKey('ink', 'pf2'), cel('ink', 'pf2', Uint8Array.from([6, 0, 0, 0])));
  const first = placing('useA', 'clip-dot');
  first.placement!.toFrameId = 'f3';
  const second = placing('useB', 'clip-dot');
  Object.assign(second.placement!, { fromFrameId: 'f2', toFrameId: 'f3', x: 2, y: 1 });
  return fixtureDocument({
    width: 4,
    height: 2,
    frames: [frame('f1'), frame('f2'), frame('f3')],
    layers: [layer('back'), first, second],
    cels: new Map([[celKey('back', 'f1'), cel('back', 'f1', new Uint8Array(8).fill(1))]]),
    clips: [dot],
  });
}

/** The rows of a layer's cel in each frame ("-" where it has none). */
function celRows(document: Document, layerId: string): string[][] {
  return document.frames.map((entry) => {
    const found = document.cels.get(celKey(layerId, entry.id));
    return found ? rowsOf(found.pixels, document.width) : ['-'];
  });
}

describe('explodeParts', () => {
  it('turns a part placed twice into two groups whose layers differ by prefix, frames carried to their places', () => {
    const document = twiceDocument();
    const flat = explodeParts(document, resolvePartExportModes(document));
    expect(flat.clips).toEqual([]);
    expect(flat.layers.map((entry) => [entry.id, entry.kind ?? 'image', entry.parentId ?? null])).toEqual([
      ['back', 'image', null],
      ['useA', 'group', null],
      ['useA/ink', 'image', 'useA'],
      ['useB', 'group', null],
      ['useB/ink', 'image', 'useB'],
    ]);
    expect(flat.layers.some((entry) => entry.placement)).toBe(false);
    // The part loops from its frame 1; the second placement starts at f2 and lands at (2, 1).
    expect(celRows(flat, 'useA/ink')).toEqual([
      ['5...', '....'],
      ['6...', '....'],
      ['5...', '....'],
    ]);
    expect(celRows(flat, 'useB/ink')).toEqual([['-'], ['....', '..5.'], ['....', '..6.']]);
    // Frames with equal pixels share one generated image; the root layer keeps its own cel.
    const a = flat.frames.map((entry) => flat.cels.get(celKey('useA/ink', entry.id))?.imageId);
    expect(a[0]).toBe(a[2]);
    expect(a[0]).not.toBe(a[1]);
    expect(a.every((id) => id?.startsWith('export-part-image-'))).toBe(true);
    expect(flat.cels.get(celKey('back', 'f1'))).toBe(document.cels.get(celKey('back', 'f1')));
  });

  it('bakes a part into one image layer of its rendered frames when its name says so', () => {
    const document = twiceDocument();
    const flat = explodeParts(document, resolvePartExportModes(document, new Map([['Dot', 'bake']])));
    expect(flat.layers.map((entry) => [entry.id, entry.kind ?? 'image'])).toEqual([
      ['back', 'image'],
      ['useA', 'image'],
      ['useB', 'image'],
    ]);
    expect(celRows(flat, 'useB')).toEqual([['-'], ['....', '..5.'], ['....', '..6.']]);
  });

  it('leaves a placement of a missing part or of a part inside itself as an empty layer, and terminates', () => {
    const missing = fixtureDocument({ layers: [placing('use', 'clip-gone')] });
    const flatMissing = explodeParts(missing, resolvePartExportModes(missing));
    expect(flatMissing.layers).toEqual([{ id: 'use', name: 'use', visible: true, opacity: 1 }]);
    const mutual = mutualPartsDocument();
    const flatMutual = explodeParts(mutual, resolvePartExportModes(mutual));
    expect(flatMutual.layers.map((entry) => [entry.id, entry.kind ?? 'image'])).toEqual([
      ['useA', 'group'],
      ['useA/a', 'group'],
      ['useA/a/b', 'image'],
    ]);
  });

  it('returns a document without placements as it is', () => {
    const document = fixtureDocument({ layers: [layer('only')] });
    expect(explodeParts(document, resolvePartExportModes(document))).toBe(document);
  });
});
