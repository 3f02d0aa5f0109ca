/*
 * The large picture the picture benchmarks drop and import: noise in every channel, so that it
 * barely compresses; and the references beside which they tell their times: the core's own read
 * of it under Node, and ImageMagick's.
 */
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { decodePicture } from '../ui/io/decodePicture';
import { encodePng } from '../ui/io/encodePng';

/** Writes a side × side picture of noise, as our own encoder writes it; its size in bytes. */
export function writeNoisePicture(path: string, side: number): number {
  const rgba = new Uint8Array(side * side * 4);
  let seed = 7;
  for (let i = 0; i < rgba.length; i++) rgba[i] = (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24;
  const bytes = encodePng(rgba, side, side);
  writeFileSync(path, bytes);
  return bytes.length;
}

const runs = 3;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** The core's read of a picture file under Node (its bytes, decoded): the median of three. */
export async function corePictureMs(path: string): Promise<number> {
  const times: number[] = [];
  for (let run = 0; run < runs; run++) {
    const start = performance.now();
    const decoded = await decodePicture(new Uint8Array(readFileSync(path)));
    if (!decoded.ok) throw new Error(`${path} did not decode: ${decoded.error}`);
    times.push(performance.now() - start);
  }
  return median(times);
}

/** ImageMagick's read of the picture file, decoded to straight 8-bit RGBA that is thrown away: the median of three. */
export function imageMagickPictureMs(path: string): number {
  const times: number[] = [];
  for (let run = 0; run < runs; run++) {
    const start = performance.now();
    execFileSync('convert', [path, '-depth', '8', 'rgba:/dev/null']);
    times.push(performance.now() - start);
  }
  return median(times);
}
