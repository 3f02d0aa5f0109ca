import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { tagColors } from '../core/document/frameTag';
import { nearestLabelColor } from '../core/raster/labelColors';
import {
  compressedCelChunk,
  deflatedCelChunk,
  layerChunk,
  linkedCelChunk,
  paletteChunk,
  rawCelChunk,
  rawChunk,
  sliceChunk,
  tagsChunk,
  testAsepriteFile,
  userDataColorChunk,
} from './asepriteTestFiles';
import { importAseprite, type AsepriteImportResult } from './importAseprite';
import { deflateSync } from 'node:zlib';

const grey = [
  [10, 10, 10, 255],
  [20, 20, 20, 255],
  [30, 30, 30, 255],
  [40, 40, 40, 255],
  [50, 50, 50, 255],
  [60, 60, 60, 255],
  [70, 70, 70, 255],
  [80, 80, 80, 255],
] as const;

function imported(result: AsepriteImportResult): Extract<AsepriteImportResult, { ok: true }> {
  if (!result.ok) throw new Error(`import failed: ${JSON.stringify(result)}`);
  return result;
}

function pixelsAt(doc: Document, layerIndex: number, frameIndex: number): Uint8Array | undefined {
  return doc.cels.get(celKey(doc.layers[layerIndex].id, doc.frames[frameIndex].id))?.pixels;
}

function imageIdAt(doc: Document, layerIndex: number, frameIndex: number): string | undefined {
  return doc.cels.get(celKey(doc.layers[layerIndex].id, doc.frames[frameIndex].id))?.imageId;
}

describe('importAseprite: indexed files', () => {
  it('moves the transparent index to slot 0 and the file colour 0 to the transparent index slot', async () => {
    const file = testAsepriteFile({ width: 4, height: 1, depth: 8, transparentIndex: 5 }, [
      { chunks: [paletteChunk(grey), layerChunk({ name: 'ink' }), rawCelChunk({ layer: 0, width: 4, height: 1, pixels: [5, 0, 2, 7] })] },
    ]);
    const { doc } = imported(await importAseprite(file));
    expect([...pixelsAt(doc, 0, 0)!]).toEqual([0, 5, 2, 7]);
    expect(doc.palette.colors).toEqual([0, packRgba(20, 20, 20), packRgba(30, 30, 30), packRgba(40, 40, 40), packRgba(50, 50, 50), packRgba(10, 10, 10), packRgba(70, 70, 70), packRgba(80, 80, 80)]);
  });

  it('places a cel at its position on the canvas and drops what lies outside', async () => {
    const file = testAsepriteFile({ width: 3, height: 2, depth: 8 }, [
      { chunks: [paletteChunk(grey), layerChunk({ name: 'ink' }), deflatedCelChunk({ layer: 0, x: 1, y: 1, width: 3, height: 2, pixels: [1, 2, 3, 4, 5, 6] })] },
    ]);
    const { doc } = imported(await importAseprite(file));
    expect([...pixelsAt(doc, 0, 0)!]).toEqual([0, 0, 0, 0, 1, 2]);
  });

  it('reads an old palette, which a new palette chunk overrides wherever both appear', async () => {
    // Two packets: colours 0 and 1, then skip one entry and give colour 3.
    const oldPalette = rawChunk(0x0004, [2, 0, 0, 2, 1, 2, 3, 4, 5, 6, 1, 1, 7, 8, 9]);
    const oldOnly = testAsepriteFile({ width: 1, height: 1, depth: 8 }, [{ chunks: [oldPalette, layerChunk({ name: 'a' })] }]);
    expect(imported(await importAseprite(oldOnly)).doc.palette.colors).toEqual([0, packRgba(4, 5, 6), 0, packRgba(7, 8, 9)]);
    const both = testAsepriteFile({ width: 1, height: 1, depth: 8 }, [{ chunks: [oldPalette, paletteChunk(grey.slice(0, 2)), oldPalette, layerChunk({ name: 'a' })] }]);
    expect(imported(await importAseprite(both)).doc.palette.colors).toEqual([0, packRgba(20, 20, 20)]);
  });

  it('reports a colour of user data that follows no layer', async () => {
    const file = testAsepriteFile({ width: 1, height: 1, depth: 8 }, [
      { chunks: [paletteChunk(grey), userDataColorChunk(1, 2, 3), layerChunk({ name: 'a' }), userDataColorChunk(9, 9, 9, 0)] },
    ]);
    const { doc, report } = imported(await importAseprite(file));
    expect(doc.layers[0].label).toBeUndefined();
    expect(report).toEqual([{ kind: 'skippedData', what: 'userData' }]);
  });

  it('refuses an indexed file without palette colours', async () => {
    const file = testAsepriteFile({ width: 1, height: 1, depth: 8 }, [{ chunks: [layerChunk({ name: 'ink' })] }]);
    expect(await importAseprite(file)).toEqual({ ok: false, error: 'parseFailed', detail: 'indexed file without a palette' });
  });
});

describe('importAseprite: linked cels', () => {
  const linkedFile = () =>
    testAsepriteFile({ width: 1, height: 1, depth: 8 }, [
      { chunks: [paletteChunk(grey), layerChunk({ name: 'a' }), rawCelChunk({ layer: 0, width: 1, height: 1, pixels: [3] })] },
      { chunks: [linkedCelChunk(0, 0)] },
      { chunks: [linkedCelChunk(0, 1)] },
      { chunks: [linkedCelChunk(0, 4)] },
      { chunks: [linkedCelChunk(0, 5)] },
      { chunks: [linkedCelChunk(0, 4)] },
      { chunks: [linkedCelChunk(0, 9)] },
    ]);

  it('shares one image along a chain of links, and gives none for a missing target or a cycle', async () => {
    const { doc } = imported(await importAseprite(linkedFile()));
    expect(doc.frames).toHaveLength(7);
    const first = imageIdAt(doc, 0, 0);
    expect(first).toBeDefined();
    expect([imageIdAt(doc, 0, 1), imageIdAt(doc, 0, 2)]).toEqual([first, first]);
    expect(pixelsAt(doc, 0, 2)).toBe(pixelsAt(doc, 0, 0));
    expect([3, 4, 5, 6].map((k) => imageIdAt(doc, 0, k))).toEqual([undefined, undefined, undefined, undefined]);
  });
});

describe('importAseprite: layers', () => {
  it('builds the group tree from child levels with the flags, opacity, colour label and blend report', async () => {
    const file = testAsepriteFile({ width: 1, height: 1, depth: 8 }, [
      {
        chunks: [
          paletteChunk(grey),
          layerChunk({ name: 'bottom' }),
          layerChunk({ name: 'group', type: 1, flags: 1 | 32 }),
          userDataColorChunk(230, 70, 70),
          layerChunk({ name: 'inner', childLevel: 1, flags: 1, opacity: 128, blendMode: 1 }),
          layerChunk({ name: 'trace', childLevel: 1, flags: 3 | 64 }),
          layerChunk({ name: 'faint', childLevel: 1, flags: 2, opacity: 10 }),
          layerChunk({ name: 'top' }),
          rawCelChunk({ layer: 2, width: 1, height: 1, pixels: [1] }),
        ],
      },
    ]);
    const { doc, report } = imported(await importAseprite(file));
    expect(doc.layers.map((layer) => layer.name)).toEqual(['bottom', 'group', 'inner', 'faint', 'top']);
    const [bottom, group, inner, faint, top] = doc.layers;
    expect(group).toMatchObject({ kind: 'group', collapsed: true, locked: true, visible: true, label: nearestLabelColor(230, 70, 70) });
    expect(inner).toMatchObject({ parentId: group.id, locked: true, opacity: 128 / 255 });
    expect(faint).toMatchObject({ parentId: group.id, visible: false, opacity: 0.1 });
    expect(faint.locked).toBeUndefined();
    expect(bottom.parentId).toBeUndefined();
    expect(top.parentId).toBeUndefined();
    expect(pixelsAt(doc, 2, 0)).toEqual(new Uint8Array([1]));
    expect(report).toEqual([
      { kind: 'skippedLayer', name: 'trace' },
      { kind: 'normalizedBlend', name: 'inner', blendMode: 'multiply' },
      { kind: 'clampedOpacity', name: 'faint', from: 10 / 255 },
    ]);
  });

  it('reads every layer at full opacity when the header says the opacity fields are not valid', async () => {
    const file = testAsepriteFile({ width: 1, height: 1, depth: 8, flags: 0 }, [
      { chunks: [paletteChunk(grey), layerChunk({ name: 'half', opacity: 128 })] },
    ]);
    expect(imported(await importAseprite(file)).doc.layers[0].opacity).toBe(1);
  });

  it('adds an empty "Layer 1" when the file has no image layer, and reports skipped content once', async () => {
    const file = testAsepriteFile({ width: 2, height: 1, depth: 8 }, [
      {
        chunks: [
          paletteChunk(grey),
          rawChunk(0x2007, [2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]),
          layerChunk({ name: 'map', type: 2 }),
          layerChunk({ name: 'map 2', type: 2 }),
          rawChunk(0x2008, [0, 0, 0, 0]),
          rawChunk(0x9999, [1, 2, 3]),
        ],
      },
      { chunks: [] },
    ]);
    const { doc, report } = imported(await importAseprite(file));
    expect(doc.layers.map((layer) => layer.name)).toEqual(['Layer 1']);
    expect(doc.frames.map((frame) => doc.cels.get(celKey(doc.layers[0].id, frame.id))?.pixels)).toEqual([new Uint8Array(2), new Uint8Array(2)]);
    expect(report).toEqual([
      { kind: 'skippedData', what: 'iccProfile' },
      { kind: 'skippedData', what: 'tilemap' },
      { kind: 'skippedData', what: 'externalFile' },
    ]);
  });
});

describe('importAseprite: tags and slices', () => {
  it('turns direction 3 into pingpong, makes names unique and clamps the ends', async () => {
    const file = testAsepriteFile({ width: 1, height: 1, depth: 8 }, [
      {
        durationMs: 5,
        chunks: [
          paletteChunk(grey),
          layerChunk({ name: 'a' }),
          tagsChunk([
            { from: 0, to: 1, direction: 3, name: 'walk', rgb: [255, 0, 128] },
            { from: 1, to: 9, direction: 1, name: 'walk' },
            { from: 0, to: 0, direction: 2, name: '' },
          ]),
        ],
      },
      { durationMs: 20_000, chunks: [] },
    ]);
    const { doc, report } = imported(await importAseprite(file));
    const [f0, f1] = doc.frames;
    expect(doc.frames.map((frame) => frame.durationMs)).toEqual([10, 10_000]);
    expect(doc.tags.map(({ name, fromFrameId, toFrameId, direction, color }) => ({ name, fromFrameId, toFrameId, direction, color }))).toEqual([
      { name: 'walk', fromFrameId: f0.id, toFrameId: f1.id, direction: 'pingpong', color: '#ff0080' },
      { name: 'walk (2)', fromFrameId: f1.id, toFrameId: f1.id, direction: 'reverse', color: tagColors[1] },
      { name: 'Tag 3', fromFrameId: f0.id, toFrameId: f0.id, direction: 'pingpong', color: tagColors[2] },
    ]);
    expect(report).toEqual([{ kind: 'normalizedTagDirection', name: 'walk' }]);
  });

  it('keeps the outer bounds of a 9-slice and reports the dropped centre', async () => {
    const file = testAsepriteFile({ width: 1, height: 1, depth: 8 }, [
      {
        chunks: [
          paletteChunk(grey),
          sliceChunk('panel', { x: -2, y: 3, w: 16, h: 9 }, { x: 4, y: 4, w: 8, h: 1 }),
          sliceChunk('', { x: 0, y: 0, w: 0, h: 0 }),
        ],
      },
    ]);
    const { doc, report } = imported(await importAseprite(file));
    expect(doc.slices.map(({ name, x, y, w, h, export: exported }) => ({ name, x, y, w, h, exported }))).toEqual([
      { name: 'panel', x: -2, y: 3, w: 16, h: 9, exported: true },
      { name: 'slice-2', x: 0, y: 0, w: 1, h: 1, exported: true },
    ]);
    expect(report).toEqual([{ kind: 'sliceKeysDropped', name: 'panel' }]);
  });
});

describe('importAseprite: true-colour and greyscale files', () => {
  const manyColors = () => {
    const pixels: number[] = [];
    for (let k = 0; k < 300; k++) pixels.push(k % 256, Math.floor(k / 256) * 100, 7, 255);
    return testAsepriteFile({ width: 300, height: 1, depth: 32 }, [
      { chunks: [layerChunk({ name: 'photo' }), deflatedCelChunk({ layer: 0, width: 300, height: 1, pixels })] },
    ]);
  };

  it('refuses 300 colours with their count, and reduces them when allowed', async () => {
    expect(await importAseprite(manyColors())).toEqual({ ok: false, error: 'tooManyColors', colorCount: 300 });
    const { doc, report } = imported(await importAseprite(manyColors(), { quantize: { colors: 255 } }));
    expect(doc.palette.colors.length).toBeLessThanOrEqual(256);
    expect(report).toEqual([{ kind: 'quantized', fromColors: 300, toColors: doc.palette.colors.length - 1 }]);
  });

  it('reads 32-bit and 16-bit pixels into palette slots, with translucent cels reported', async () => {
    const rgba = testAsepriteFile({ width: 2, height: 1, depth: 32 }, [
      { chunks: [layerChunk({ name: 'a' }), rawCelChunk({ layer: 0, opacity: 100, width: 2, height: 1, pixels: [9, 8, 7, 255, 0, 0, 0, 0] })] },
    ]);
    const first = imported(await importAseprite(rgba));
    expect(first.doc.palette.colors).toEqual([0, packRgba(9, 8, 7)]);
    expect([...pixelsAt(first.doc, 0, 0)!]).toEqual([1, 0]);
    expect(first.report).toEqual([{ kind: 'skippedData', what: 'celOpacity' }]);

    const greyAlpha = testAsepriteFile({ width: 2, height: 1, depth: 16 }, [
      { chunks: [layerChunk({ name: 'a' }), rawCelChunk({ layer: 0, width: 2, height: 1, pixels: [200, 128, 0, 0] })] },
    ]);
    const second = imported(await importAseprite(greyAlpha));
    expect(second.doc.palette.colors).toEqual([0, packRgba(200, 200, 200, 128)]);
    expect([...pixelsAt(second.doc, 0, 0)!]).toEqual([1, 0]);
  });
});

describe('importAseprite: damaged and hostile files', () => {
  const header = { width: 4, height: 4, depth: 8 };
  const withCel = (cel: ReturnType<typeof rawCelChunk>) => testAsepriteFile(header, [{ chunks: [paletteChunk(grey), layerChunk({ name: 'a' }), cel] }]);
  const valid = withCel(rawCelChunk({ layer: 0, width: 1, height: 1, pixels: [1] }));
  const patched = (offset: number, value: number, size: 2 | 4 = 2) => {
    const copy = valid.slice();
    const view = new DataView(copy.buffer);
    if (size === 2) view.setUint16(offset, value, true);
    else view.setUint32(offset, value, true);
    return copy;
  };
  const bomb = deflateSync(new Uint8Array(64 << 20));

  it.each([
    ['an empty file', new Uint8Array(0), /unexpected end of data/],
    ['a wrong magic number', patched(4, 0x1234), /^not an Aseprite file \(bad magic\)$/],
    ['an unknown colour depth', patched(12, 24), /^bad color depth 24$/],
    ['a zero-width canvas', patched(8, 0), /^empty canvas$/],
    ['a canvas beyond the side limit', patched(8, 60_000), /60000 × 4 pixels/],
    ['a wrong frame magic', patched(132, 0xbeef), /^bad frame magic \(frame 0\)$/],
    ['a frame larger than the file', patched(128, 1 << 30, 4), /bad frame size/],
    ['more frames than the file holds', patched(6, 3), /unexpected end of data|bad frame/],
    ['a truncated file', valid.subarray(0, valid.length - 3), /bad frame size/],
    ['a chunk longer than its frame', patched(144, 1 << 20, 4), /bad chunk size/],
    ['a chunk shorter than its own head', patched(144, 2, 4), /bad chunk size/],
    ['a raw cel with fewer bytes than its size', withCel(rawCelChunk({ layer: 0, width: 2, height: 2, pixels: [1] })), /holds only 1 bytes/],
    ['a cel claiming 65535 × 65535 pixels', withCel(compressedCelChunk({ layer: 0, width: 65_535, height: 65_535 }, new Uint8Array(deflateSync(new Uint8Array(4))))), /needs more than/],
    ['a compressed stream that unpacks far beyond its cel', withCel(compressedCelChunk({ layer: 0, width: 4, height: 4 }, new Uint8Array(bomb))), /more than the 16 bytes expected/],
    ['a compressed stream that ends early', withCel(compressedCelChunk({ layer: 0, width: 4, height: 4 }, new Uint8Array(deflateSync(new Uint8Array(3))))), /unpacks to 3 bytes, 16 expected/],
    ['damaged compressed data', withCel(compressedCelChunk({ layer: 0, width: 4, height: 4 }, Uint8Array.from([0x78, 0x9c, 0xff, 0xff, 0xff]))), /./],
    ['a palette of a million colours', testAsepriteFile(header, [{ chunks: [rawChunk(0x2019, [0x40, 0x42, 0x0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])] }]), /palette of 1000000 colors/],
  ])('refuses %s with a reason', async (_name, bytes, detail) => {
    const result = await importAseprite(bytes);
    expect(result.ok).toBe(false);
    if (result.ok || result.error !== 'parseFailed') throw new Error('expected parseFailed');
    expect(result.detail).toMatch(detail);
  });

  it('still reads the valid file the hostile ones are made from', async () => {
    expect(imported(await importAseprite(valid)).doc.width).toBe(4);
  });

  it('reads 20,000 nested groups without running out of call stack', async () => {
    const chunks = Array.from({ length: 20_000 }, (_, k) => layerChunk({ name: 'g', type: 1, childLevel: k }));
    const file = testAsepriteFile({ width: 1, height: 1, depth: 8 }, [{ chunks: [paletteChunk(grey), ...chunks] }]);
    const { doc } = imported(await importAseprite(file));
    expect(doc.layers).toHaveLength(20_001);
    expect(doc.layers[19_999].parentId).toBe(doc.layers[19_998].id);
  });
});
