/*
 * How fast exports encode: every frame of a 256 × 256 document of 120 frames written as PNG
 * files and as one GIF, each beside a plain reference run in the same process on the same
 * bytes: Node's zlib (native code) for the deflate inside PNG, and a textbook LZW loop over a Map
 * for the GIF image data (codes only, not packed into bytes). Prints frames per second, output
 * sizes and the ratios.
 * Run with `make bench NAME=exportEncoding`; never part of the test run.
 */
import { deflateSync } from 'node:zlib';
import { celKey, createCel } from '../ui/core/document/cel';
import { packRgba } from '../ui/core/document/color';
import { createDocument } from '../ui/core/document/createDocument';
import type { Document } from '../ui/core/document/document';
import { newId } from '../ui/core/document/recordId';
import { flattenFrameExport } from '../ui/core/raster/blendFrame';
import { flattenFrameIndices } from '../ui/core/raster/flattenFrameIndices';
import { encodeGif } from '../ui/io/encodeGif';
import { encodePng } from '../ui/io/encodePng';
import { GifLzwEncoder } from '../ui/io/gifLzw';

const side = 256;
const frameCount = 120;
/** Each measurement runs at least this long, after one warm-up run. */
const minimumMs = 1000;

/**
 * A walking figure over a tiled floor: 15 colours, two of them translucent, a background that
 * repeats in tiles and a figure that moves a little each frame, as pixel-art animations do.
 */
function benchDocument(): Document {
  const document = createDocument(side, side);
  const colours = Array.from({ length: 15 }, (_, i) =>
    packRgba((i * 53) & 255, 255 - i * 15, (i * 97) & 255, i % 7 === 6 ? 140 : 255),
  );
  document.palette.colors = [0, ...colours];
  const backgroundId = document.layers[0].id;
  const figureId = newId('layer');
  document.layers.push({ id: figureId, name: 'figure', visible: true, opacity: 1 });
  document.frames = Array.from({ length: frameCount }, () => ({ id: newId('frame'), durationMs: 80 }));
  document.cels.clear();
  const floor = new Uint8Array(side * side);
  for (let y = 0; y < side; y++) {
    for (let x = 0; x < side; x++) {
      floor[y * side + x] = y < 96 ? 1 + ((y >> 4) % 2) : 3 + (((x >> 3) + (y >> 3)) % 2) * 2;
    }
  }
  document.frames.forEach((frame, k) => {
    // The floor is one image linked into every frame, as a still background is.
    const floorCel = { ...createCel(backgroundId, frame.id, floor), imageId: 'image-floor' };
    document.cels.set(celKey(backgroundId, frame.id), floorCel);
    const figure = new Uint8Array(side * side);
    const left = 40 + ((k * 3) % 150);
    for (let y = 60; y < 220; y++) {
      for (let x = left; x < left + 60; x++) {
        const dx = x - left - 30;
        const dy = y - 140;
        if ((dx * dx) / 900 + (dy * dy) / 6400 <= 1) figure[y * side + x] = 6 + ((x + y + k) >> 2) % 9;
      }
    }
    document.cels.set(celKey(figureId, frame.id), createCel(figureId, frame.id, figure));
  });
  return document;
}

/** Runs `work` repeatedly for at least `minimumMs` after a warm-up; its runs per second and its last result. */
function measure<T>(work: () => T): { perSecond: number; result: T } {
  // One warm-up run, so that the measured runs find the code compiled.
  work();
  let result: T;
  let runs = 0;
  const start = performance.now();
  let elapsed: number;
  do {
    result = work();
    runs++;
    elapsed = performance.now() - start;
  } while (elapsed < minimumMs);
  return { perSecond: runs / (elapsed / 1000), result };
}

/** The codes of a GIF frame's image data as a textbook LZW loop makes them: a Map, no bit packing. */
function plainLzwCodes(indices: Uint8Array, minCodeSize: number): number[] {
  const clear = 1 << minCodeSize;
  const table = new Map<number, number>();
  let next = clear + 2;
  const codes = [clear];
  let prefix = indices[0];
  for (let i = 1; i < indices.length; i++) {
    const key = prefix * 256 + indices[i];
    const known = table.get(key);
    if (known !== undefined) {
      prefix = known;
      continue;
    }
    codes.push(prefix);
    if (next < 4096) table.set(key, next++);
    else {
      codes.push(clear);
      table.clear();
      next = clear + 2;
    }
    prefix = indices[i];
  }
  codes.push(prefix, clear + 1);
  return codes;
}

const document = benchDocument();
const frameIds = document.frames.map((frame) => frame.id);
const rgbaFrames = frameIds.map((id) => flattenFrameExport(document, id));
const indexFrames = frameIds.map((id) => flattenFrameIndices(document, id));
const rawMiB = (rgbaFrames.length * side * side * 4) / 1048576;

const png = measure(() => rgbaFrames.reduce((bytes, rgba) => bytes + encodePng(rgba, side, side).length, 0));
// The reference compresses the same RGBA rows (each after a filter byte) with native zlib.
const rows = rgbaFrames.map((rgba) => {
  const filtered = new Uint8Array(side * (side * 4 + 1));
  for (let y = 0; y < side; y++) filtered.set(rgba.subarray(y * side * 4, (y + 1) * side * 4), y * (side * 4 + 1) + 1);
  return filtered;
});
const zlib = measure(() => rows.reduce((bytes, filtered) => bytes + deflateSync(filtered).length, 0));

const gif = measure(() => encodeGif(document).length);
const ourLzw = new GifLzwEncoder();
const lzwOnly = measure(() => indexFrames.reduce((bytes, indices) => bytes + ourLzw.encode(indices, 4).length, 0));
const lzw = measure(() => indexFrames.reduce((codes, indices) => codes + plainLzwCodes(indices, 4).length, 0));

const fps = (perSecond: number) => (perSecond * frameCount).toFixed(0).padStart(8);
const kib = (bytes: number) => `${(bytes / frameCount / 1024).toFixed(1)} KiB/frame`;
console.log(`${frameCount} frames of ${side}x${side} (${rawMiB.toFixed(1)} MiB of RGBA)`);
console.log('                                  frames/s   output');
console.log(`PNG, our encoder (whole file)      ${fps(png.perSecond)}   ${kib(png.result)}`);
console.log(`PNG rows through Node's zlib       ${fps(zlib.perSecond)}   ${kib(zlib.result)}`);
const pngRatios = `speed ${(png.perSecond / zlib.perSecond).toFixed(2)}, size ${(png.result / zlib.result).toFixed(2)}`;
console.log(`  ratio ours / zlib: ${pngRatios}`);
console.log(`GIF, our encoder (whole file)      ${fps(gif.perSecond)}   ${kib(gif.result)}`);
console.log(`GIF data, our LZW (packed bytes)    ${fps(lzwOnly.perSecond)}   ${kib(lzwOnly.result)}`);
const codesPerFrame = (lzw.result / frameCount).toFixed(0);
console.log(`GIF data by a plain LZW loop       ${fps(lzw.perSecond)}   (${codesPerFrame} codes/frame)`);
console.log(`  ratio ours / plain loop: speed ${(lzwOnly.perSecond / lzw.perSecond).toFixed(2)}`);
