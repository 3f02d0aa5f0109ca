/*
 * Readers of PNG and GIF files that share no code with our encoders, for tests: ImageMagick,
 * pngcheck and gifsicle from Debian, and the npm decoders fast-png and omggif.
 */
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { convertIndexedToRgb, decode as fastPngDecode } from 'fast-png';
import { GifReader } from 'omggif';

/** Runs a program on the bytes saved as a file of that extension; its standard output, or its failure text. */
function runOnFile(program: string, args: (file: string) => string[], bytes: Uint8Array, extension: string) {
  const folder = mkdtempSync(join(tmpdir(), 'ulo-reader-'));
  const file = join(folder, `image.${extension}`);
  try {
    writeFileSync(file, bytes);
    return execFileSync(program, args(file), { maxBuffer: 1 << 30 });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

/** The straight RGBA and size that ImageMagick reads from a PNG. */
export function imageMagickRgba(png: Uint8Array): { width: number; height: number; rgba: Uint8Array } {
  const size = runOnFile('identify', (file) => ['-format', '%w %h', file], png, 'png').toString();
  const [width, height] = size.split(' ').map(Number);
  const rgba = runOnFile('convert', (file) => [file, '-depth', '8', 'rgba:-'], png, 'png');
  return { width, height, rgba: new Uint8Array(rgba) };
}

/** The PNG that ImageMagick writes of straight 8-bit RGBA pixels by default (it chooses how to store the colours). */
export function imageMagickPng(rgba: Uint8Array, width: number, height: number): Uint8Array {
  const png = runOnFile('convert', (file) => ['-size', `${width}x${height}`, '-depth', '8', `rgba:${file}`, 'png:-'], rgba, 'rgba');
  return new Uint8Array(png);
}

/** pngcheck's one-line verdict; it throws with its report when the file has an error. */
export function pngcheckVerdict(png: Uint8Array): string {
  return runOnFile('pngcheck', (file) => [file], png, 'png').toString().trim();
}

/** `gifsicle --info` of every frame, with each colour table listed. */
export function gifsicleInfo(gif: Uint8Array): string {
  return runOnFile('gifsicle', (file) => ['--info', '--color-info', file], gif, 'gif').toString();
}

/** fast-png's reading of a PNG as 8-bit RGBA: an 8-bit RGBA file as it is, an indexed one through its palette. */
export function fastPngRgba(png: Uint8Array): { width: number; height: number; rgba: Uint8Array } {
  const image = fastPngDecode(png);
  if (image.palette) {
    // Without a table of alphas fast-png's palette entries have three channels: every colour is opaque.
    const opaque = image.palette.map((color) => (color.length === 3 ? [...color, 255] : color));
    return { width: image.width, height: image.height, rgba: convertIndexedToRgb({ ...image, palette: opaque }) };
  }
  if (image.channels !== 4 || image.depth !== 8) {
    throw new Error(`expected 8-bit RGBA or a palette, got ${image.channels} channels of ${image.depth} bits`);
  }
  return { width: image.width, height: image.height, rgba: new Uint8Array(image.data) };
}

export interface DecodedGifFrame {
  width: number;
  height: number;
  /** Hundredths of a second. */
  delay: number;
  disposal: number;
  transparentIndex: number | null;
  hasLocalPalette: boolean;
  /** The frame drawn alone over transparent black. */
  rgba: Uint8Array;
}

/** omggif's reading of a GIF: its loop count and each frame. */
export function omggifFrames(gif: Uint8Array): {
  width: number;
  height: number;
  loopCount: number | null;
  frames: DecodedGifFrame[];
} {
  const reader = new GifReader(gif);
  const frames: DecodedGifFrame[] = [];
  for (let n = 0; n < reader.numFrames(); n++) {
    const info = reader.frameInfo(n);
    const rgba = new Uint8Array(reader.width * reader.height * 4);
    reader.decodeAndBlitFrameRGBA(n, rgba);
    frames.push({
      width: info.width,
      height: info.height,
      delay: info.delay,
      disposal: info.disposal,
      transparentIndex: info.transparent_index,
      hasLocalPalette: info.has_local_palette,
      rgba,
    });
  }
  return { width: reader.width, height: reader.height, loopCount: reader.loopCount(), frames };
}
