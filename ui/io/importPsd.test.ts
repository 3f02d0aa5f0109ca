import type { Psd } from 'ag-psd';
import { describe, expect, it, vi } from 'vitest';
import { celKey } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { rowsOf } from '../core/raster/pictureFixtures';
import { encodePsd } from './encodePsd';
import { framesDocument } from './exportFixtures';
import { importPsd, withAnimationResourceId, type PsdImportResult } from './importPsd';
import { ImportTooLarge, PixelBudget } from './importPixelBudget';
import { listImageResources } from './psdImageResources';
import { convertStillLayers } from './psdLayerConversion';
import { cmykPsd, compositeOnlyPsd, poseAnimationPsd, sixteenBitPsd } from './psdImportFixtures';
import { writePsdUint8Array } from './psdLibrary';

// Outside programs make the fixtures; on a busy machine that takes longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

function imported(result: PsdImportResult): Extract<PsdImportResult, { ok: true }> {
  if (!result.ok) throw new Error(`import refused: ${JSON.stringify(result)}`);
  return result;
}

/** Each layer's cel rows per frame ("-" where it has no cel). */
function layerFrames(doc: Document): Record<string, string[][]> {
  const out: Record<string, string[][]> = {};
  for (const layer of doc.layers) {
    if (layer.kind === 'group') continue;
    out[layer.name] = doc.frames.map((frame) => {
      const cel = doc.cels.get(celKey(layer.id, frame.id));
      return cel ? rowsOf(cel.pixels, doc.width) : ['-'];
    });
  }
  return out;
}

/** A small RGBA picture of one colour. */
function solid(width: number, height: number, rgba: readonly number[]): { width: number; height: number; data: Uint8ClampedArray } {
  const data = new Uint8ClampedArray(width * height * 4);
  for (let i = 0; i < width * height; i++) data.set(rgba, i * 4);
  return { width, height, data };
}

describe('importPsd of files made by other programs', () => {
  it.each([
    ['a 16-bit file', sixteenBitPsd, '16-bit'],
    ['a CMYK file', cmykPsd, 'colorMode 4'],
  ])('refuses %s as a value naming the format', (_, make, detail) => {
    expect(importPsd(make(), { mode: 'layers' })).toEqual({ ok: false, error: 'unsupportedFormat', detail });
  });

  it('turns a file that holds only a composite into one layer of its colour', () => {
    const { doc, report } = imported(importPsd(compositeOnlyPsd(), { mode: 'layers', compositeName: 'Composite' }));
    expect([doc.width, doc.height, doc.frames.length, report]).toEqual([4, 3, 1, []]);
    expect(doc.layers.map((layer) => [layer.name, layer.visible, layer.opacity])).toEqual([['Composite', true, 1]]);
    expect(doc.palette.colors).toEqual([0, packRgba(51, 102, 153)]);
    expect(layerFrames(doc)).toEqual({ Composite: [['1111', '1111', '1111']] });
  });

  it('folds three pose layers switched per frame into one layer over three frames, timeline under id 4004', () => {
    const psd = poseAnimationPsd();
    expect(listImageResources(psd)?.map((resource) => resource.id)).toContain(4004);
    const { doc, report } = imported(importPsd(psd, { mode: 'layers' }));
    expect(doc.frames.map((frame) => frame.durationMs)).toEqual([100, 200, 300]);
    expect(report).toEqual([{ kind: 'foldedAnimation', name: 'pose1', layerCount: 3 }]);
    expect(doc.palette.colors).toEqual([0, packRgba(255, 0, 0), packRgba(0, 255, 0), packRgba(0, 0, 255)]);
    expect(layerFrames(doc)).toEqual({
      pose1: [
        ['1...', '....', '....'],
        ['.2..', '....', '....'],
        ['..3.', '....', '....'],
      ],
    });
    const apart = imported(importPsd(psd, { mode: 'layers', foldExclusive: false }));
    expect(apart.doc.layers.map((layer) => layer.name)).toEqual(['pose1', 'pose2', 'pose3']);
    expect(layerFrames(apart.doc).pose2).toEqual([['-'], ['.2..', '....', '....'], ['-']]);
  });

  it('takes only the composite in composite mode, resampled to the asked size', () => {
    const { doc } = imported(importPsd(poseAnimationPsd(), { mode: 'composite', resizeTo: { width: 8, height: 6 } }));
    expect([doc.width, doc.height, doc.frames.length, doc.layers.map((layer) => layer.name)]).toEqual([8, 6, 1, ['Layer 1']]);
  });
});

describe('importPsd of our own files', () => {
  it('reads an exported animation back: frames, durations and every frame picture', () => {
    const source = framesDocument(3, 4, 3, 120);
    const { doc } = imported(importPsd(encodePsd(source, { frames: 'animation' }), { mode: 'layers' }));
    expect(doc.frames.map((frame) => frame.durationMs)).toEqual([120, 120, 120]);
    // The three images of the one layer came out as a group of three layers taking turns; they fold back into one.
    expect(doc.layers.map((layer) => [layer.name, layer.kind ?? 'image'])).toEqual([
      ['paint', 'group'],
      ['paint 1', 'image'],
    ]);
    const sourceColors = (pixels: Uint8Array) => [...pixels].map((slot) => source.palette.colors[slot]);
    const layer = doc.layers[1];
    source.frames.forEach((frame, k) => {
      const original = source.cels.get(celKey('paint', frame.id))!.pixels;
      const read = doc.cels.get(celKey(layer.id, doc.frames[k].id))!.pixels;
      expect([...read].map((slot) => doc.palette.colors[slot])).toEqual(sourceColors(original));
    });
  });
});

describe('importPsd conversions', () => {
  it('applies masks, flattens masked groups, normalizes blends, clamps opacity and keeps labels and clipping', () => {
    const psd: Psd = {
      width: 2,
      height: 1,
      children: [
        {
          name: 'Masked',
          left: 0,
          top: 0,
          imageData: solid(2, 1, [200, 0, 0, 255]),
          // Half strength on the left pixel; the right pixel lies outside the mask's image and takes its default 0.
          mask: { left: 0, top: 0, defaultColor: 0, imageData: solid(1, 1, [128, 128, 128, 255]) },
          blendMode: 'multiply',
          opacity: 0.05,
          layerColor: 'green',
        },
        {
          name: 'Folder',
          clipping: true,
          mask: { left: 0, top: 0, defaultColor: 255, imageData: solid(1, 1, [0, 0, 0, 255]) },
          children: [
            { name: 'Under', left: 0, top: 0, imageData: solid(2, 1, [0, 0, 200, 255]) },
            { name: 'Hidden', hidden: true, left: 0, top: 0, imageData: solid(2, 1, [9, 9, 9, 255]) },
          ],
        },
        { name: 'Clipped', clipping: true, left: 1, top: 0, imageData: solid(1, 1, [0, 200, 0, 255]) },
        { name: 'Empty', left: 0, top: 0, imageData: solid(2, 1, [0, 0, 0, 0]) },
      ],
    };
    const { doc, report } = imported(importPsd(writePsdUint8Array(psd, { noBackground: true }), { mode: 'layers' }));
    expect(report).toEqual([
      { kind: 'normalizedBlend', name: 'Masked', blendMode: 'multiply' },
      { kind: 'flattenedGroup', name: 'Folder', childCount: 2 },
      { kind: 'clippingIgnored', name: 'Folder' },
      { kind: 'skippedLayer', name: 'Empty' },
      // The file keeps opacity as a byte: 0.05 is stored as 13.
      { kind: 'clampedOpacity', name: 'Masked', from: 13 / 255 },
    ]);
    expect(doc.layers.map((layer) => [layer.name, layer.kind ?? 'image', layer.opacity, layer.label ?? null, layer.clipped ?? false])).toEqual([
      ['Masked', 'image', 0.1, '#30A46C', false],
      ['Folder', 'image', 1, null, false],
      ['Clipped', 'image', 1, null, true],
    ]);
    const colorAt = (name: string, x: number) => {
      const layer = doc.layers.find((entry) => entry.name === name)!;
      return doc.palette.colors[doc.cels.get(celKey(layer.id, doc.frames[0].id))!.pixels[x]];
    };
    // 255 × 128 / 255 = 128; the group mask hides its left pixel and keeps the right (default 255).
    expect([colorAt('Masked', 0), colorAt('Masked', 1), colorAt('Folder', 0), colorAt('Folder', 1)]).toEqual([
      packRgba(200, 0, 0, 128),
      0,
      0,
      packRgba(0, 0, 200),
    ]);
  });

  it('asks before reducing more than 255 colours and reduces when allowed', () => {
    const data = new Uint8ClampedArray(300 * 4);
    for (let i = 0; i < 300; i++) data.set([i % 256, i >> 8, 50, 255], i * 4);
    const bytes = writePsdUint8Array({ width: 300, height: 1, children: [{ name: 'Ramp', left: 0, top: 0, imageData: { width: 300, height: 1, data } }] });
    expect(importPsd(bytes, { mode: 'layers' })).toEqual({ ok: false, error: 'tooManyColors', colorCount: 300 });
    const { doc, report } = imported(importPsd(bytes, { mode: 'layers', quantize: { colors: 255 } }));
    expect(report).toEqual([{ kind: 'quantized', fromColors: 300, toColors: doc.palette.colors.length - 1 }]);
  });
});

describe('importPsd of hostile files', () => {
  const valid = () => encodePsd(framesDocument(2), { frames: 'animation' });

  it.each([
    ['empty bytes', () => new Uint8Array(0)],
    ['text', () => new TextEncoder().encode('not a photoshop file at all')],
    ['a cut-off file', () => valid().subarray(0, 200)],
    ['noise after a valid header', () => Uint8Array.from({ length: 4000 }, (_, i) => (i < 26 ? valid()[i] : (i * 7919) & 255))],
  ])('refuses %s with parseFailed and a message', (_, make) => {
    const result = importPsd(make(), { mode: 'layers' });
    expect(result).toMatchObject({ ok: false, error: 'parseFailed' });
    expect((result as { detail: string }).detail).not.toBe('');
  });

  it('refuses a canvas it could not hold before reading any pixel', () => {
    const bytes = valid();
    new DataView(bytes.buffer).setUint32(18, 20_000, false);
    expect(importPsd(bytes, { mode: 'layers' })).toEqual({
      ok: false,
      error: 'unsupportedFormat',
      detail: '20000 × 3 pixels (at most 4096 per side)',
    });
  });

  it('renumbers only a misnumbered animation resource and leaves the file it was given untouched', () => {
    const bytes = valid();
    const timeline = listImageResources(bytes)!.find((resource) => resource.id === 4000)!;
    new DataView(bytes.buffer).setUint16(timeline.idAt, 4321, false);
    const before = bytes.slice();
    const renumbered = withAnimationResourceId(bytes);
    expect(listImageResources(renumbered)!.map((resource) => resource.id)).toContain(4000);
    expect(bytes).toEqual(before);
    expect(withAnimationResourceId(valid())).toEqual(valid());
  });
});

describe('layer conversion under a picture budget', () => {
  it('stops with ImportTooLarge once the pictures of a file would pass the budget', () => {
    const layers = Array.from({ length: 5 }, (_, k) => ({ name: `L${k}`, left: k, top: 0, imageData: solid(1, 1, [1, 2, 3, 255]) }));
    // Each layer takes a 10 × 10 canvas of 400 bytes: four fit in 1,600 bytes, the fifth does not.
    const context = { width: 10, height: 10, budget: new PixelBudget(1600), report: [] };
    expect(() => convertStillLayers(layers, context)).toThrow(ImportTooLarge);
    expect(convertStillLayers(layers.slice(0, 4), { ...context, budget: new PixelBudget(1600) })).toHaveLength(4);
  });
});
