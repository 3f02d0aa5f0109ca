import { describe, expect, it } from 'vitest';
import { minimalRecord } from './documentFileFixtures';
import { readDocumentFile } from './fromDocumentFile';

const frames = (count: number) => Array.from({ length: count }, () => ({ durationMs: 100 }));
const layers = (count: number) => Array.from({ length: count }, (_, n) => ({ id: `layer-${n}`, name: `L${n}`, visible: true }));
const part = (frameCount: number, layerCount: number) => ({
  id: 'clip-a',
  name: 'A',
  width: 8,
  height: 8,
  frames: frames(frameCount),
  layers: layers(layerCount),
  cels: [],
});

describe('the sizes a file declares, against the memory they would take', () => {
  it.each([
    [
      'a million frames',
      { frames: frames(1_000_000), layers: layers(1) },
      'unreadable document: 1000000 frames × 1 layer on a 4×4 canvas would take about 1221 MB, more than the 512 MB a document may take',
    ],
    [
      'frames times layers',
      { frames: frames(2000), layers: layers(1100) },
      'unreadable document: 2000 frames × 1100 layers on a 4×4 canvas would take about 541 MB, more than the 512 MB a document may take',
    ],
    [
      'a part of a million frames',
      { frames: frames(1), layers: layers(1), clips: [part(1_000_000, 2)] },
      'unreadable document: 1 frame × 1 layer on a 4×4 canvas, and 1 part of 1000000 frames and 2 layers in all, would take about 1465 MB, more than the 512 MB a document may take',
    ],
  ])('%s is refused with the figures', (_case, fields, error) => {
    expect(readDocumentFile(minimalRecord({ width: 4, height: 4, cels: [], ...fields }))).toEqual({ error });
  });

  it('reads the largest canvas with parts as large as it', () => {
    const large = { ...part(24, 8), width: 4096, height: 4096 };
    const reading = readDocumentFile(
      minimalRecord({ width: 4096, height: 4096, frames: frames(24), layers: layers(8), cels: [], clips: [large, { ...large, id: 'clip-b', name: 'B' }, { ...large, id: 'clip-c', name: 'C' }] }),
    );
    expect(reading).toHaveProperty('document');
  });

  it('reads a long animation of many layers that fits', () => {
    const reading = readDocumentFile(minimalRecord({ width: 64, height: 64, frames: frames(2000), layers: layers(200), cels: [] }));
    expect(reading).toHaveProperty('document');
    if ('document' in reading) expect([reading.document.frames.length, reading.document.layers.length]).toEqual([2000, 200]);
  });
});
