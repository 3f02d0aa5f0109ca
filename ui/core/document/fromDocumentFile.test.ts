import { describe, expect, it } from 'vitest';
import { getCel } from './cel';
import type { Document } from './document';
import { everyRecordDocument, minimalRecord } from './documentFileFixtures';
import { fromDocumentFile, readDocumentFile } from './fromDocumentFile';
import { toDocumentFile } from './toDocumentFile';

/** The document file as the save step writes it. */
function savedText(document: Document): string {
  return JSON.stringify(toDocumentFile(document), null, 2);
}

function read(record: unknown): Document {
  const document = fromDocumentFile(record);
  if (!document) throw new Error('the record was unreadable');
  return document;
}

describe('writing and reading back', () => {
  it('gives byte-identical text for a document with every record kind and a part', () => {
    const text = savedText(everyRecordDocument());
    expect(savedText(read(JSON.parse(text)))).toBe(text);
  });

  it('keeps layer, part, variant and deformer ids and makes new frame ids', () => {
    const original = everyRecordDocument();
    const document = read(JSON.parse(savedText(original)));
    expect(document.layers.map((layer) => layer.id)).toEqual(['g', 'a', 'b', 'c']);
    expect(document.clips[0].id).toBe('clip-hero');
    expect(document.palette.variants![0].id).toBe('variant-night');
    expect(document.palette.activeVariantId).toBe('variant-night');
    expect(document.deformers[0].id).toBe('deformer-tilt');
    expect(document.frames.map((frame) => frame.id)).not.toContain('f1');
    expect(document.frames[0].id).toMatch(/^frame-/);
    expect(document.selections[0].id).toMatch(/^sel-/);
  });

  it('reads back the records it wrote', () => {
    const original = everyRecordDocument();
    const document = read(JSON.parse(savedText(original)));
    const [f1, f2, f3, f4] = document.frames.map((frame) => frame.id);
    expect(document.frames[2].layerOrder).toEqual(['b', 'g', 'a', 'c']);
    expect(document.layers[3].placement).toEqual({ ...original.layers[3].placement, fromFrameId: f2, toFrameId: f4 });
    expect(document.tweens[1]).toMatchObject({ layerId: 'a', fromFrameId: f1, toFrameId: f2, loop: { fromFrameId: f3, toFrameId: f4, phase: 1 } });
    expect(document.slices.map((slice) => slice.export)).toEqual([true, false]);
    expect(document.selections[0].mask).toEqual(original.selections[0].mask);
    expect(document.terrains[0].cells).toEqual(original.terrains[0].cells);
    expect(document.exports).toEqual(original.exports);
    expect(document.meta).toEqual({ perspective: 'side', baseSize: 16 });
    expect(document.clips[0].exportMode).toBe('bake');
  });

  it('links cels that name one image to one pixel buffer', () => {
    const document = read(JSON.parse(savedText(everyRecordDocument())));
    const [f1, f2] = document.frames.map((frame) => frame.id);
    const first = getCel(document, 'a', f1)!;
    const second = getCel(document, 'a', f2)!;
    expect(second.imageId).toBe(first.imageId);
    expect(second.pixels).toBe(first.pixels);
    const [pf1, pf2] = document.clips[0].frames.map((frame) => frame.id);
    expect(document.clips[0].cels.get(`part-layer:${pf1}`)!.pixels).toBe(document.clips[0].cels.get(`part-layer:${pf2}`)!.pixels);
  });
});

describe('fromDocumentFile: version and size', () => {
  const notAnObject = 'unreadable document: the file is not a JSON object';
  const badSize = 'unreadable document: the canvas size is missing or out of range';
  it.each([
    ['no record', undefined, notAnObject],
    ['a list', [], notAnObject],
    ['version 7', minimalRecord({ version: 7 }), 'unreadable document: version 7 is newer than this editor reads (6)'],
    ['width 0', minimalRecord({ width: 0 }), badSize],
    ['a missing height', minimalRecord({ height: undefined }), badSize],
    ['a fractional width', minimalRecord({ width: 2.5 }), badSize],
    ['a negative height', minimalRecord({ height: -4 }), badSize],
    ['a width given as text', minimalRecord({ width: '4' }), badSize],
    ['a size beyond the canvas limit', minimalRecord({ width: 4097 }), badSize],
  ])('refuses %s and says why', (_, record, error) => {
    expect(fromDocumentFile(record)).toBeNull();
    expect(readDocumentFile(record)).toEqual({ error });
  });

  it('refuses a record claiming 1,000,000 × 1,000,000 pixels before decoding anything', () => {
    const record = minimalRecord({ width: 1_000_000, height: 1_000_000, images: [''], layers: [{ id: 'l' }] });
    record.cels = [{ layer: 0, frame: 0, image: 0 }];
    expect(fromDocumentFile(record)).toBeNull();
  });

  it('reads version 5 with the full reader and the text "6" with the legacy reader', () => {
    const layers = [{ id: 'kept', name: 'kept', visible: true, pixels: [['#ff0000']] }];
    const full = read(minimalRecord({ version: 5, layers }));
    expect(full.layers[0].id).toBe('kept');
    const legacy = read(minimalRecord({ version: '6', layers }));
    expect(legacy.layers[0].id).not.toBe('kept');
    expect(legacy.palette.colors).toEqual([0, 0xff0000ff]);
  });

  it('does not change the record it reads', () => {
    const record = JSON.parse(savedText(everyRecordDocument())) as unknown;
    const before = JSON.stringify(record);
    read(record);
    expect(JSON.stringify(record)).toBe(before);
  });
});

describe('fromDocumentFile: versions 4 to 6', () => {
  it('gives a record without frames one frame of 100 ms and keeps durations as stored', () => {
    expect(read(minimalRecord()).frames).toEqual([{ id: expect.stringMatching(/^frame-/), durationMs: 100 }]);
    expect(read(minimalRecord({ frames: [{ durationMs: 40 }, {}] })).frames.map((frame) => frame.durationMs)).toEqual([40, 100]);
  });

  it('sizes each image to the canvas: 10 bytes give 16 with 6 zeros, 20 bytes keep their first 16', () => {
    const ten = 'AQIDBAUGBwgJCg==';
    const twenty = 'AQIDBAUGBwgJCgsMDQ4PEBESExQ=';
    const document = read(
      minimalRecord({
        layers: [{ id: 'a' }, { id: 'b' }],
        images: [ten, twenty],
        cels: [
          { layer: 0, frame: 0, image: 0 },
          { layer: 1, frame: 0, image: 1 },
        ],
      }),
    );
    const frameId = document.frames[0].id;
    expect(Array.from(getCel(document, 'a', frameId)!.pixels)).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0, 0, 0, 0, 0]);
    expect(Array.from(getCel(document, 'b', frameId)!.pixels)).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]);
  });

  it('drops cels that do not resolve and lets a later cel for the same place win', () => {
    const document = read(
      minimalRecord({
        layers: [{ id: 'a' }],
        images: ['AQ==', 'Ag==', 'not base64 but never used!'],
        cels: [
          { layer: 0, frame: 0, image: 0 },
          { layer: 1, frame: 0, image: 0 },
          { layer: 0, frame: 1, image: 0 },
          { layer: 0, frame: 0, image: 3 },
          { layer: 0.5, frame: 0, image: 0 },
          { layer: 0, frame: 0, image: 1 },
        ],
      }),
    );
    expect(document.cels.size).toBe(1);
    expect(getCel(document, 'a', document.frames[0].id)!.pixels[0]).toBe(2);
  });

  it.each([
    ['a missing palette', { palette: undefined }],
    ['layers that are not a list', { layers: {} }],
    ['missing cels', { cels: undefined }],
    ['images that are not a list', { images: 'AAAA' }],
    ['tags that are not a list', { tags: {} }],
    ['exports that are not a list', { exports: 'x' }],
    ['a palette entry that is a number', { palette: [null, 255] }],
    ['a frame entry that is not an object', { frames: [100] }],
    ['a layer entry that is not an object', { layers: ['a'] }],
    ['a cel entry that is not an object', { cels: [null] }],
    ['a tween entry that is not an object', { waveTweens: [1] }],
    ['a tag entry that is not an object', { tags: ['walk'] }],
    ['a part frame that is not an object', { clips: [{ id: 'clip-p', name: 'p', width: 1, height: 1, frames: [3] }] }],
    ['a used image that is not base64', { layers: [{ id: 'a' }], images: ['@@@@'], cels: [{ layer: 0, frame: 0, image: 0 }] }],
    ['a part image that is not base64', { clips: [{ id: 'clip-p', name: 'p', width: 1, height: 1, images: ['*'] }] }],
    [
      'terrain cells that are not base64',
      { layers: [{ id: 'a' }], terrains: [{ tile: 4, baseLayerId: 'a', baseX: 0, baseY: 0, cols: 1, rows: 1, cells: '!' }] },
    ],
  ])('finds %s unreadable', (_, fields) => {
    expect(fromDocumentFile(minimalRecord(fields))).toBeNull();
  });

  it('reads layers with their repairs: new ids for missing ones, flags from any true value, bad outlines and placements dropped', () => {
    const document = read(
      minimalRecord({
        palette: [null, '#ff0000'],
        frames: [{ durationMs: 100 }, { durationMs: 100 }],
        layers: [
          { name: 'no id', visible: true, locked: 1, clipped: 'yes', collapsed: 0, alphaLocked: null },
          { id: '', name: 'empty id', visible: false, opacity: 0.4, outline: { color: 1, width: 2, shape: 'square', place: 'both' } },
          { id: 'wide', outline: { color: 2, width: 1, shape: 'square', place: 'both' } },
          { id: 'miss', kind: 'clip', placement: { clipId: 'clip-x', from: 0, to: 2, phase: 0, repeat: 'loop', x: 0, y: 0 } },
          { id: 'ok', kind: 'clip', placement: { clipId: 'clip-x', from: 1, to: 0, phase: 0, repeat: 3, x: 1, y: -1 } },
          { id: 'odd', kind: 'sprite' },
        ],
      }),
    );
    const [noId, emptyId, wide, miss, ok, odd] = document.layers;
    expect(noId).toEqual({ id: expect.stringMatching(/^layer-/), name: 'no id', visible: true, opacity: 1, locked: true, clipped: true });
    expect(emptyId.id).toMatch(/^layer-/);
    expect(emptyId).toMatchObject({ visible: false, opacity: 0.4, outline: { color: 1, width: 2, shape: 'square', place: 'both' } });
    expect(wide).not.toHaveProperty('outline');
    expect(miss).not.toHaveProperty('kind');
    expect(miss).not.toHaveProperty('placement');
    expect(ok.placement).toEqual({
      clipId: 'clip-x',
      fromFrameId: document.frames[1].id,
      toFrameId: document.frames[0].id,
      phase: 0,
      repeat: 3,
      x: 1,
      y: -1,
      easing: 'linear',
    });
    expect(odd).not.toHaveProperty('kind');
  });

  it('gives a layer that repeats an earlier id a new id, keeping its cels, while references by id name the first', () => {
    const document = read(
      minimalRecord({
        frames: [{ durationMs: 100 }, { durationMs: 100 }],
        layers: [
          { id: 'a', name: 'first' },
          { id: 'g', kind: 'group' },
          { id: 'a', name: 'second', parentId: 'g' },
          { id: 'c', parentId: 'a' },
        ],
        images: ['AQ==', 'Ag=='],
        cels: [
          { layer: 0, frame: 0, image: 0 },
          { layer: 2, frame: 0, image: 1 },
        ],
        tags: [{ name: 't', from: 0, to: 1 }],
        waveTweens: [{ layerId: 'a', from: 0, to: 1, wave: { axis: 'x', amplitude: 1, wavelength: 4, cycles: 1 } }],
      }),
    );
    const [first, , second] = document.layers;
    expect(first).toMatchObject({ id: 'a', name: 'first' });
    expect(second).toMatchObject({ id: expect.stringMatching(/^layer-/), name: 'second', parentId: 'g' });
    expect(new Set(document.layers.map((layer) => layer.id)).size).toBe(4);
    const frameId = document.frames[0].id;
    expect(getCel(document, 'a', frameId)!.pixels[0]).toBe(1);
    expect(getCel(document, second.id, frameId)!.pixels[0]).toBe(2);
    expect(document.tweens[0].layerId).toBe('a');
  });

  it('resolves per-frame layer orders against the final layers and drops an order that changes nothing', () => {
    const document = read(
      minimalRecord({
        frames: [{ durationMs: 100, layerOrder: ['b', 'a'] }, { durationMs: 100, layerOrder: ['a', 7, 'b'] }],
        layers: [{ id: 'a' }, { id: 'b' }],
      }),
    );
    expect(document.frames.map((frame) => frame.layerOrder)).toEqual([['b', 'a'], undefined]);
  });

  it('takes symmetry, tile mode, agent activity and meta only when they hold', () => {
    const good = read(
      minimalRecord({
        symmetry: { ax2: 8, by2: 0, mirrors: ['a', 'q', 'x'] },
        tile: 'y',
        agent: { ops: 2, firstAt: 'a', lastAt: 'b' },
        meta: { role: 'tile' },
      }),
    );
    expect(good).toMatchObject({ symmetry: { ax2: 8, by2: 0, mirrors: ['x', 'a'] }, tile: 'y', agent: { ops: 2 }, meta: { role: 'tile' } });
    const bad = read(
      minimalRecord({ symmetry: { ax2: 9, by2: 0, mirrors: [] }, tile: 'xy', agent: { ops: 0, firstAt: 'a', lastAt: 'b' }, meta: [1] }),
    );
    expect(bad).not.toHaveProperty('symmetry');
    expect(bad).not.toHaveProperty('tile');
    expect(bad).not.toHaveProperty('agent');
    expect(bad.meta).toEqual({});
  });
});
