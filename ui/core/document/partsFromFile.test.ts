import { describe, expect, it } from 'vitest';
import { minimalRecord } from './documentFileFixtures';
import { fromDocumentFile } from './fromDocumentFile';
import { partsFromFile } from './partsFromFile';
import { readMemory } from './readMemory';

function placingLayer(id: string, clipId: string) {
  return { id, name: id, visible: true, opacity: 1, kind: 'clip', placement: { clipId, from: 0, to: 0, phase: 0, repeat: 'loop', x: 0, y: 0 } };
}

function storedPart(id: string, fields: Record<string, unknown> = {}) {
  return { id, name: id, width: 2, height: 2, frames: [{ durationMs: 100 }], layers: [], images: [], cels: [], ...fields };
}

describe('partsFromFile', () => {
  it('reads a part against its own frames, layers and images, decoding each image to the part size', () => {
    const [part] = partsFromFile(
      [
        storedPart('clip-a', {
          name: ' hero ',
          frames: [],
          layers: [{ id: 'pl', name: 'pl', visible: true }],
          images: ['AQI=', 'AAAAAAAA'],
          cels: [
            { layer: 0, frame: 0, image: 0 },
            { layer: 0, frame: 1, image: 1 },
          ],
          exportMode: 'explode',
        }),
      ],
      2,
    );
    expect(part).toMatchObject({ id: 'clip-a', name: 'hero', width: 2, height: 2 });
    expect(part).not.toHaveProperty('exportMode');
    expect(part.frames).toEqual([{ id: expect.stringMatching(/^frame-/), durationMs: 100 }]);
    expect([...part.cels.values()].map((cel) => Array.from(cel.pixels))).toEqual([[1, 2, 0, 0]]);
  });

  it.each([
    ['an empty id', storedPart('')],
    ['a blank name', storedPart('clip-b', { name: ' ' })],
    ['a side of 201', storedPart('clip-b', { width: 201 })],
    ['a fractional side', storedPart('clip-b', { height: 1.5 })],
    ['a repeated id', storedPart('clip-a', { name: 'other' })],
    ['a repeated trimmed name', storedPart('clip-b', { name: ' clip-a' })],
    ['an entry that is not an object', 'clip-b'],
  ])('drops a part with %s', (_, entry) => {
    expect(partsFromFile([storedPart('clip-a'), entry], 1).map((part) => part.id)).toEqual(['clip-a']);
  });

  it('decodes only the images that cels use, though it checks them all', () => {
    const memory = readMemory();
    const images = Array.from({ length: 10_000 }, () => '');
    const [part] = partsFromFile([storedPart('clip-a', { width: 200, height: 200, images })], 1, memory);
    expect(part.cels.size).toBe(0);
    expect(memory.claimedBytes).toBe(0);
    const used = storedPart('clip-a', {
      layers: [{ id: 'pl' }],
      images: ['AQ==', 'AQ=='],
      cels: [{ layer: 0, frame: 0, image: 1 }],
    });
    partsFromFile([used], 1, memory);
    expect(memory.claimedBytes).toBe(4);
  });

  it('gives a part layer that repeats an earlier id of its list a new id and keeps both cels', () => {
    const [part] = partsFromFile(
      [
        storedPart('clip-a', {
          layers: [{ id: 'pl' }, { id: 'pl' }],
          images: ['AQ==', 'Ag=='],
          cels: [
            { layer: 0, frame: 0, image: 0 },
            { layer: 1, frame: 0, image: 1 },
          ],
        }),
      ],
      3,
    );
    const [first, second] = part.layers;
    expect(first.id).toBe('pl');
    expect(second.id).toMatch(/^layer-/);
    expect([...part.cels.values()].map((cel) => [cel.layerId, cel.pixels[0]])).toEqual([
      ['pl', 1],
      [second.id, 2],
    ]);
  });

  it('gives no parts for a value that is not a list', () => {
    expect(partsFromFile({ id: 'clip-a' }, 1)).toEqual([]);
  });

  it('breaks a placement cycle inside the parts and leaves root placements alone', () => {
    const document = fromDocumentFile(
      minimalRecord({
        version: 6,
        layers: [placingLayer('root', 'clip-a')],
        clips: [
          storedPart('clip-a', { layers: [placingLayer('a-places-b', 'clip-b')] }),
          storedPart('clip-b', { layers: [placingLayer('b-places-a', 'clip-a'), placingLayer('b-places-c', 'clip-c')] }),
          storedPart('clip-c'),
        ],
      }),
    )!;
    const [a, b] = document.clips;
    expect(a.layers[0]).not.toHaveProperty('kind');
    expect(a.layers[0]).not.toHaveProperty('placement');
    expect(b.layers[0]).not.toHaveProperty('kind');
    expect(b.layers[1].placement?.clipId).toBe('clip-c');
    expect(document.layers[0].placement?.clipId).toBe('clip-a');
  });
});
