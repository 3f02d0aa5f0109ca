import { describe, expect, it } from 'vitest';
import { blankPixels, celKey, createCel, ensureCel, getCel, linkedFrameIds, pixelCount } from './cel';
import { createDocument } from './createDocument';
import type { Document } from './document';

function documentWithFrames(count: number): Document {
  const document = createDocument(2, 2);
  for (let i = 1; i < count; i++) document.frames.push({ id: `frame-${i}`, durationMs: 100 });
  return document;
}

describe('cel map', () => {
  it('keys cels by "layerId:frameId"', () => {
    expect(celKey('layer-a', 'frame-b')).toBe('layer-a:frame-b');
  });

  it('sizes blank buffers by the canvas', () => {
    expect(pixelCount({ width: 3, height: 5 })).toBe(15);
    expect(blankPixels(3, 5)).toEqual(new Uint8Array(15));
  });

  it('makes cels with a fresh image id without storing them', () => {
    const document = createDocument(2, 2);
    const pixels = Uint8Array.of(1, 2, 3, 4);
    const cel = createCel('layer-x', 'frame-x', pixels);
    expect(cel).toMatchObject({ layerId: 'layer-x', frameId: 'frame-x', pixels });
    expect(cel.imageId).toMatch(/^image-/);
    expect(createCel('layer-x', 'frame-x', pixels).imageId).not.toBe(cel.imageId);
    expect(getCel(document, 'layer-x', 'frame-x')).toBeUndefined();
  });

  it('ensureCel returns the stored cel itself, or stores a blank one', () => {
    const document = documentWithFrames(2);
    const layerId = document.layers[0].id;
    const stored = getCel(document, layerId, document.frames[0].id);
    expect(ensureCel(document, layerId, document.frames[0].id)).toBe(stored);

    const made = ensureCel(document, layerId, 'frame-1');
    expect(made.pixels).toEqual(new Uint8Array(4));
    expect(made.imageId).not.toBe(stored!.imageId);
    expect(document.cels.get(celKey(layerId, 'frame-1'))).toBe(made);
  });
});

describe('linkedFrameIds', () => {
  it('lists every frame sharing the image, in frame order', () => {
    const document = documentWithFrames(4);
    const layerId = document.layers[0].id;
    const first = getCel(document, layerId, document.frames[0].id)!;
    const other = ensureCel(document, layerId, 'frame-1');
    document.cels.set(celKey(layerId, 'frame-3'), { ...first, frameId: 'frame-3' });
    document.cels.set(celKey(layerId, 'frame-2'), { ...other, frameId: 'frame-2' });
    expect(linkedFrameIds(document, layerId, 'frame-3')).toEqual([document.frames[0].id, 'frame-3']);
    expect(linkedFrameIds(document, layerId, 'frame-1')).toEqual(['frame-1', 'frame-2']);
  });

  it('gives just the frame when it has no cel', () => {
    const document = documentWithFrames(2);
    expect(linkedFrameIds(document, document.layers[0].id, 'frame-1')).toEqual(['frame-1']);
    expect(linkedFrameIds(document, 'layer-none', 'frame-9')).toEqual(['frame-9']);
  });
});
