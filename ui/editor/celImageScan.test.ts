import { describe, expect, it } from 'vitest';
import { celKey } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, frame, layer } from '../core/document/documentFixtures';
import { noteImageWrite } from '../core/document/imageWrites';
import type { Rect } from '../core/document/rect';
import { scanCels } from './celImageScan';
import { emptyRenderCache } from './renderCache';

const KEY = celKey('A', 'f1');

/** A 3 × 3 canvas with one layer over two frames; the cel of f1 has one pixel set at (1, 1). */
function scanned() {
  const pixels = Uint8Array.of(0, 0, 0, 0, 1, 0, 0, 0, 0);
  const document: Document = fixtureDocument({
    width: 3,
    height: 3,
    layers: [layer('A')],
    frames: [frame('f1'), frame('f2')],
    cels: new Map([
      [KEY, cel('A', 'f1', pixels)],
      [celKey('A', 'f2'), cel('A', 'f2', Uint8Array.of(1, 0, 0, 0, 0, 0, 0, 0, 0))],
    ]),
    palette: { colors: [0, 0xff0000ff] },
  });
  const cache = emptyRenderCache();
  const first = scanCels(document, cache);
  return { document, cache, pixels, first };
}

/** Gives the cel of f1 another buffer holding `bytes`, and answers it. */
function replaced(document: Document, bytes: Uint8Array): Uint8Array {
  const kept = document.cels.get(KEY)!;
  document.cels.set(KEY, { ...kept, pixels: bytes });
  return bytes;
}

/** A change that writes the cel's own buffer and notes the write, as every in-place edit does. */
const inPlace = (write: (pixels: Uint8Array) => void) => (_: Document, pixels: Uint8Array) => {
  write(pixels);
  noteImageWrite(pixels);
};

describe('scanCels with pictures sharing the document buffers', () => {
  it('shows the document buffer itself, not a copy', () => {
    const { pixels, first } = scanned();
    expect(first.cels.get(KEY)?.pixels).toBe(pixels);
  });

  const cases: {
    name: string;
    /** `scan` scans the document between steps of the change. */
    change: (document: Document, pixels: Uint8Array, scan: () => void) => void;
    changed: boolean;
    crop: Rect | null;
  }[] = [
    { name: 'nothing written', change: () => {}, changed: false, crop: { x: 0, y: 0, w: 2, h: 2 } },
    {
      name: 'a pixel drawn in place past the bounds',
      change: inPlace((pixels) => (pixels[8] = 1)),
      changed: true,
      crop: { x: 0, y: 0, w: 3, h: 3 },
    },
    {
      name: 'a pixel recoloured in place inside the bounds',
      change: inPlace((pixels) => (pixels[4] = 2)),
      changed: true,
      crop: { x: 0, y: 0, w: 2, h: 2 },
    },
    {
      name: 'the cel erased in place',
      change: inPlace((pixels) => pixels.fill(0)),
      changed: true,
      crop: { x: 0, y: 0, w: 1, h: 1 },
    },
    {
      name: 'another buffer with the same bytes',
      change: (document, pixels) => replaced(document, pixels.slice()),
      changed: false,
      crop: { x: 0, y: 0, w: 2, h: 2 },
    },
    {
      name: 'another buffer with other bytes',
      change: (document) => replaced(document, Uint8Array.of(0, 0, 0, 0, 0, 0, 0, 0, 1)),
      changed: true,
      crop: { x: 0, y: 0, w: 3, h: 3 },
    },
    {
      name: 'another buffer with the same bytes, then the buffer still shown written in place',
      change: (document, pixels, scan) => {
        replaced(document, pixels.slice());
        scan();
        pixels[0] = 1;
        noteImageWrite(pixels);
      },
      changed: true,
      crop: { x: 0, y: 0, w: 2, h: 2 },
    },
  ];

  it.each(cases)('$name', ({ change, changed, crop }) => {
    const { document, cache, pixels, first } = scanned();
    const before = first.cels.get(KEY);
    change(document, pixels, () => expect(scanCels(document, cache).changedFrames.size).toBe(0));
    const next = scanCels(document, cache);
    const live = document.cels.get(KEY)!.pixels;
    const picture = next.cels.get(KEY);
    expect(next.crops.get('A')).toEqual(crop);
    expect(next.cels.get(celKey('A', 'f2'))).toBe(first.cels.get(celKey('A', 'f2')));
    if (changed) {
      expect([...next.changedFrames]).toEqual(['f1']);
      expect(picture).not.toBe(before);
      expect(picture === null || picture?.pixels === live).toBe(true);
      expect(picture?.pixels ?? null).toEqual(live.some((slot) => slot !== 0) ? live : null);
    } else {
      expect(next.changedFrames.size).toBe(0);
      expect(picture).toBe(before);
      expect(next.cels).toBe(first.cels);
    }
    // A later scan with nothing written finds nothing more.
    const again = scanCels(document, cache);
    expect(again.changedFrames.size).toBe(0);
    expect(again.cels.get(KEY)).toBe(picture);
  });
});
