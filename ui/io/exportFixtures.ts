import { celKey } from '../core/document/cel';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { cel, fixtureDocument, layer } from '../core/document/documentFixtures';
import { numberedBaseBlock } from '../core/raster/autotileFixtures';

/** Small documents for the export tests: plain ids, every frame different. */

/** Transparent, three opaque colours and one of alpha 100 (below GIF's half-opacity line). */
export const fixturePalette = [
  0,
  packRgba(200, 30, 40),
  packRgba(20, 180, 60),
  packRgba(30, 60, 220),
  packRgba(250, 240, 10, 100),
];

/** Frame k of a w × h canvas: a diagonal of slot 1 shifted by k, the rest slot 2, and pixel k marked with slot 3. */
export function framePixels(k: number, width: number, height: number): Uint8Array {
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) pixels[y * width + x] = (x + y + k) % width === 0 ? 1 : 2;
  }
  pixels[k % pixels.length] = 3;
  return pixels;
}

/** A one-layer document of `count` frames "f1".. of `durationMs`, each drawn as `framePixels`. */
export function framesDocument(count: number, width = 4, height = 3, durationMs = 100): Document {
  const frames = Array.from({ length: count }, (_, k) => ({ id: `f${k + 1}`, durationMs }));
  const cels = new Map(
    frames.map((frame, k) => [celKey('paint', frame.id), cel('paint', frame.id, framePixels(k, width, height))]),
  );
  const palette = { colors: fixturePalette.slice() };
  return fixtureDocument({ width, height, palette, layers: [layer('paint')], frames, cels });
}

/** Straight RGBA of index pixels in the palette's colours. */
export function rgbaOfIndices(indices: Uint8Array, colors: readonly number[]): Uint8Array {
  const rgba = new Uint8Array(indices.length * 4);
  indices.forEach((slot, i) => {
    const color = colors[slot] ?? 0;
    rgba.set([color >>> 24, (color >>> 16) & 255, (color >>> 8) & 255, color & 255], i * 4);
  });
  return rgba;
}

/**
 * Where two byte arrays first differ (a length difference counts at the shorter length), or
 * null when they are equal; comparing large images element by element in the test runner's
 * deep equality takes seconds.
 */
export function firstDifference(actual: Uint8Array, expected: Uint8Array): number | null {
  const shorter = Math.min(actual.length, expected.length);
  for (let i = 0; i < shorter; i++) if (actual[i] !== expected[i]) return i;
  return actual.length === expected.length ? null : shorter;
}

/** What `--list` prints for the sample document (samples/hero.ulo) at that path, written out in full. */
export function heroSampleListing(file: string): string {
  const listing = {
    file,
    recipes: [
      { name: 'walk', kind: 'gif', tag: 'walk', scale: 4 },
      { name: 'sheet', kind: 'spritesheet', split: 'tags', dir: 'sheets', sheet: { spacing: 1 } },
    ],
    tags: ['idle', 'walk'],
    layers: ['shadow', 'hero'],
  };
  return JSON.stringify(listing, null, 2);
}

/**
 * A document that is one 2:3 autotile base block of that tile side, every quadrant of every base
 * tile in a slot of its own (1 … 24, as `numberedBaseBlock` numbers them), each slot an opaque
 * colour of its own.
 */
export function autotileBaseDocument(tile: number): Document {
  const base = numberedBaseBlock(tile);
  const colors = [0, ...Array.from({ length: 24 }, (_, i) => packRgba(10 * i + 5, 250 - 9 * i, (37 * i) % 256))];
  return fixtureDocument({
    width: base.width,
    height: base.height,
    palette: { colors },
    layers: [layer('base')],
    cels: new Map([[celKey('base', 'f1'), cel('base', 'f1', base.pixels)]]),
  });
}
