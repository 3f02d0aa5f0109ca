import { describe, expect, it } from 'vitest';
import { getCel } from './cel';
import { parseHexColor } from './color';
import { fromDocumentFile } from './fromDocumentFile';

/** A hand-made version-3 file: cels carry their own pixels. */
function version3Record(fields: Record<string, unknown> = {}) {
  return {
    version: 3,
    width: 2,
    height: 2,
    palette: ['transparent', '#ff0000', '#00ff00'],
    frames: [{ durationMs: 80 }, { durationMs: 120 }],
    layers: [{ id: 'layer-bg', name: 'Background', visible: true }, { name: 'Ink', visible: false, opacity: 0.5 }],
    cels: [
      { layer: 0, frame: 0, data: 'AQEBAQ==' },
      { layer: 0, frame: 1, data: 'AQEBAQ==' },
      { layer: 1, frame: 0, data: 'Ag' },
      { layer: 2, frame: 0, data: 'AQEBAQ==' },
    ],
    deformers: [{ id: 'deformer-d', name: 'Spin', params: { kind: 'rotate', degrees: 90 } }],
    meta: { role: 'character' },
    tags: [{ name: 'ignored', from: 0, to: 1 }],
    paletteNames: [null, 'ignored'],
    ...fields,
  };
}

describe('version-3 records', () => {
  it('read palette, frames, layers, unlinked cels, deformers and meta, and nothing of later versions', () => {
    const document = fromDocumentFile(version3Record())!;
    expect(document.palette).toEqual({ colors: [0, parseHexColor('#ff0000'), parseHexColor('#00ff00')] });
    expect(document.frames.map((frame) => frame.durationMs)).toEqual([80, 120]);
    expect(document.layers[0]).toEqual({ id: 'layer-bg', name: 'Background', visible: true, opacity: 1 });
    expect(document.layers[1]).toMatchObject({ id: expect.stringMatching(/^layer-/), name: 'Ink', visible: false, opacity: 0.5 });
    const [f1, f2] = document.frames.map((frame) => frame.id);
    const first = getCel(document, 'layer-bg', f1)!;
    const second = getCel(document, 'layer-bg', f2)!;
    expect(second.imageId).not.toBe(first.imageId);
    expect(second.pixels).not.toBe(first.pixels);
    expect(Array.from(getCel(document, document.layers[1].id, f1)!.pixels)).toEqual([2, 0, 0, 0]);
    expect(document.cels.size).toBe(3);
    expect(document.deformers).toEqual([{ id: 'deformer-d', name: 'Spin', params: { kind: 'rotate', degrees: 90 } }]);
    expect(document.meta).toEqual({ role: 'character' });
    expect(document.tags).toEqual([]);
    expect(document.clips).toEqual([]);
  });

  it('give a layer that repeats an earlier id a new id, so that each keeps its own cels', () => {
    const layers = [{ id: 'layer-bg', name: 'Background', visible: true }, { id: 'layer-bg', name: 'Ink', visible: true }];
    const document = fromDocumentFile(version3Record({ layers }))!;
    const [background, ink] = document.layers;
    expect(background.id).toBe('layer-bg');
    expect(ink.id).toMatch(/^layer-/);
    expect(ink.id).not.toBe('layer-bg');
    const f1 = document.frames[0].id;
    expect(Array.from(getCel(document, 'layer-bg', f1)!.pixels)).toEqual([1, 1, 1, 1]);
    expect(Array.from(getCel(document, ink.id, f1)!.pixels)).toEqual([2, 0, 0, 0]);
  });

  it('gives a record without frames one frame of 100 ms', () => {
    expect(fromDocumentFile(version3Record({ frames: [], cels: [] }))!.frames).toEqual([
      { id: expect.stringMatching(/^frame-/), durationMs: 100 },
    ]);
  });

  it.each([
    ['missing frames', { frames: undefined }],
    ['layers that are not a list', { layers: 'Background' }],
    ['a cel entry that is not an object', { cels: [7] }],
    ['cel data that is not base64', { cels: [{ layer: 0, frame: 0, data: '#' }] }],
    ['cel data that is not text', { cels: [{ layer: 0, frame: 0, data: [1, 1, 1, 1] }] }],
  ])('are unreadable with %s', (_, fields) => {
    expect(fromDocumentFile(version3Record(fields))).toBeNull();
  });
});
