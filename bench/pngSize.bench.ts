/*
 * PNG files the size users expect: our encoder beside ImageMagick's default PNG writer (libpng
 * and zlib; it picks an indexed or an RGBA file by the pixels, as ours does) on the same RGBA
 * pixels, in file size and in time. Pictures of at most 256 colours: pixel art 4096 × 4096, a
 * 512 × 512 picture exported at 4× (2048 × 2048 of 4 × 4 blocks), a dithered 2048 × 2048 of
 * exactly 256 colours and one of 4 colours; and a 1024 × 1024 of noise that stays RGBA.
 * ImageMagick's time is its run on the raw pixels less its start-up (its run on a 1 × 1 picture),
 * each the best of a few; ours is the encoder's (best of a few). The PNG we write is read back by
 * ImageMagick to show its colours are exact; the colour type column says how each file stores them.
 * Run with `make bench NAME=pngSize`; never part of the test run.
 */
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { encodePng } from '../ui/io/encodePng';

const rounds = 3;

/** 24 colours of a small game palette; two translucent. */
const palette: [number, number, number, number][] = Array.from({ length: 24 }, (_, i) => [
  (i * 67 + 40) & 255,
  (i * 149 + 90) & 255,
  (i * 29 + 170) & 255,
  i === 7 ? 120 : i === 15 ? 200 : 255,
]);

/**
 * Pixel art as a scene: a sky of colour bands, hills, a floor of 16-pixel tiles, checker-dithered
 * shadows and round sprites with outlines, everything drawn in palette colours at `unit`-pixel grain.
 */
function pixelArt(width: number, height: number): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const horizon = height * 0.55 + Math.round(Math.sin(x / 37) * 18 + Math.sin(x / 11) * 5);
      let colour: number;
      if (y < horizon) colour = Math.min(5, Math.floor((y / horizon) * 6));
      else if (y < height * 0.7) colour = 8 + (((x >> 4) + (y >> 4)) % 2) + ((x + y) % 2 === 0 && y < horizon + 6 ? 2 : 0);
      else colour = 12 + (((x >> 4) ^ (y >> 4)) & 3) + ((x & 15) === 0 || (y & 15) === 0 ? 4 : 0);
      const cx = ((x >> 6) << 6) + 32;
      const cy = ((y >> 6) << 6) + 32;
      const d = (x - cx) ** 2 + (y - cy) ** 2;
      if (((x >> 6) * 7 + (y >> 6) * 3) % 5 === 0 && d < 400) colour = d > 330 ? 6 : 18 + ((x >> 2) % 3);
      if (((x >> 5) + (y >> 5)) % 9 === 0 && (x + y) % 2 === 0) colour = 7;
      rgba.set(palette[colour], (y * width + x) * 4);
    }
  }
  return rgba;
}

/** The picture scaled up by a whole factor, each pixel a block, as exports at 2×, 4×, 8× are. */
function scaledUp(rgba: Uint8Array, width: number, height: number, scale: number): Uint8Array {
  const out = new Uint8Array(width * scale * height * scale * 4);
  const outWidth = width * scale;
  for (let y = 0; y < height * scale; y++) {
    for (let x = 0; x < outWidth; x++) out.set(rgba.subarray(((y / scale) | 0) * width * 4 + ((x / scale) | 0) * 4, ((y / scale) | 0) * width * 4 + ((x / scale) | 0) * 4 + 4), (y * outWidth + x) * 4);
  }
  return out;
}

/** Bands of 64 shades across four ramps, ordered-dithered between neighbours: exactly 256 colours at `levels` 64, 4 at `levels` 1. */
function dithered(width: number, height: number, levels: number): Uint8Array {
  const bayer = [0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5];
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const shade = ((Math.sin(x / 97) + Math.cos(y / 61) + 2) / 4) * (levels - 1);
      const band = Math.floor(shade) + ((shade % 1) * 16 > bayer[(y & 3) * 4 + (x & 3)] ? 1 : 0);
      const ramp = ((x >> 7) + (y >> 7)) % 4;
      rgba.set([(band * 37 + ramp * 60) & 255, (band * 11 + ramp * 90) & 255, (band * 5 + 40) & 255, 255], (y * width + x) * 4);
    }
  }
  return rgba;
}

/** Noise in every channel: far more than 256 colours. */
function noise(width: number, height: number): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  let seed = 7;
  for (let i = 0; i < rgba.length; i++) rgba[i] = (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24;
  return rgba;
}

/** How a PNG stores its colours, from its header: bits per sample and colour type. */
function storage(png: Uint8Array): string {
  const [bitDepth, colorType] = [png[24], png[25]];
  return colorType === 3 ? `${bitDepth}-bit palette` : colorType === 6 ? `${bitDepth}-bit RGBA` : `type ${colorType}/${bitDepth}`;
}

function bestMs(work: () => void): number {
  let best = Infinity;
  for (let round = 0; round < rounds; round++) {
    const start = performance.now();
    work();
    best = Math.min(best, performance.now() - start);
  }
  return best;
}

const folder = mkdtempSync(join(tmpdir(), 'png-bench-'));
try {
  const art = pixelArt(512, 512);
  const cases: [string, Uint8Array, number, number][] = [
    ['pixel art 4096x4096', pixelArt(4096, 4096), 4096, 4096],
    ['512x512 at 4x', scaledUp(art, 512, 512, 4), 2048, 2048],
    ['dithered, 256 colours', dithered(2048, 2048, 64), 2048, 2048],
    ['dithered, 4 colours', dithered(2048, 2048, 1), 2048, 2048],
    ['noise 1024x1024', noise(1024, 1024), 1024, 1024],
  ];
  const convert = (raw: string, width: number, height: number, png: string) =>
    execFileSync('convert', ['-size', `${width}x${height}`, '-depth', '8', `rgba:${raw}`, png]);
  const tiny = join(folder, 'tiny.rgba');
  writeFileSync(tiny, new Uint8Array(4));
  const startUpMs = bestMs(() => convert(tiny, 1, 1, join(folder, 'tiny.png')));
  console.log(`ImageMagick's start-up ${startUpMs.toFixed(0)} ms, taken off its times; load ${loadavg()[0].toFixed(1)}`);
  console.log(
    'picture                 ours (KB)  ImageMagick (KB)  size ratio   ours (ms)  ImageMagick (ms)  time ratio  exact  ours / ImageMagick stored as',
  );
  for (const [name, rgba, width, height] of cases) {
    const raw = join(folder, 'in.rgba');
    const theirs = join(folder, 'theirs.png');
    const ours = join(folder, 'ours.png');
    writeFileSync(raw, rgba);
    const theirMs = Math.max(1, bestMs(() => convert(raw, width, height, theirs)) - startUpMs);
    let png: Uint8Array = new Uint8Array(0);
    const ourMs = bestMs(() => {
      png = encodePng(rgba, width, height);
    });
    writeFileSync(ours, png);
    const back = execFileSync('convert', [ours, '-depth', '8', 'rgba:-'], { maxBuffer: 1 << 30 });
    const exact = Buffer.compare(back, Buffer.from(rgba.buffer, rgba.byteOffset, rgba.length)) === 0;
    const theirPng = new Uint8Array(readFileSync(theirs));
    console.log(
      `${name.padEnd(22)} ${(png.length / 1000).toFixed(0).padStart(9)} ${(theirPng.length / 1000).toFixed(0).padStart(17)}` +
        `  ${(png.length / theirPng.length).toFixed(2).padStart(10)} ${ourMs.toFixed(0).padStart(11)} ${theirMs.toFixed(0).padStart(17)}` +
        `  ${(ourMs / theirMs).toFixed(2).padStart(10)}  ${(exact ? 'yes' : 'NO').padEnd(5)}  ${storage(png)} / ${storage(theirPng)}`,
    );
  }
} finally {
  rmSync(folder, { recursive: true, force: true });
}
