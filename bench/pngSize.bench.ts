/*
 * PNG files the size users expect: our encoder (a row filter chosen per row, then our deflate)
 * beside ImageMagick's PNG32 writer (libpng and zlib, its default adaptive filtering) on the same
 * RGBA pixels, in file size and in time. Two pictures: pixel art 4096 × 4096, and a 512 × 512
 * picture exported at 4× (2048 × 2048 of 4 × 4 blocks). ImageMagick's time is its whole run on the
 * raw pixels (best of a few); ours is the encoder's (best of a few). The PNG we write is read back
 * by ImageMagick to show its colours are exact.
 * Run with `make bench NAME=pngSize`; never part of the test run.
 */
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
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
  ];
  console.log('picture                 ours (KB)  ImageMagick (KB)  size ratio   ours (ms)  ImageMagick (ms)  time ratio  exact');
  for (const [name, rgba, width, height] of cases) {
    const raw = join(folder, 'in.rgba');
    const theirs = join(folder, 'theirs.png');
    const ours = join(folder, 'ours.png');
    writeFileSync(raw, rgba);
    const imageMagick = () => execFileSync('convert', ['-size', `${width}x${height}`, '-depth', '8', `rgba:${raw}`, `PNG32:${theirs}`]);
    const theirMs = bestMs(imageMagick);
    let png: Uint8Array = new Uint8Array(0);
    const ourMs = bestMs(() => {
      png = encodePng(rgba, width, height);
    });
    writeFileSync(ours, png);
    const back = execFileSync('convert', [ours, '-depth', '8', 'rgba:-'], { maxBuffer: 1 << 30 });
    const exact = Buffer.compare(back, Buffer.from(rgba.buffer, rgba.byteOffset, rgba.length)) === 0;
    const theirBytes = statSync(theirs).size;
    console.log(
      `${name.padEnd(22)} ${(png.length / 1000).toFixed(0).padStart(9)} ${(theirBytes / 1000).toFixed(0).padStart(17)}` +
        `  ${(png.length / theirBytes).toFixed(2).padStart(10)} ${ourMs.toFixed(0).padStart(11)} ${theirMs.toFixed(0).padStart(17)}` +
        `  ${(ourMs / theirMs).toFixed(2).padStart(10)}  ${exact ? 'yes' : 'NO'}`,
    );
  }
} finally {
  rmSync(folder, { recursive: true, force: true });
}
