import { execFileSync } from 'node:child_process';
import { describe, expect, it } from 'vitest';
import { pictureSize } from './pictureSize';

/** A 37 × 21 picture written by ImageMagick in the given format (with extra settings before the output). */
function written(format: string, ...settings: string[]): Uint8Array {
  return new Uint8Array(execFileSync('convert', ['-size', '37x21', 'xc:rgba(255,0,0,0.5)', ...settings, `${format}:-`]));
}

describe('pictureSize', () => {
  it.each<[string, () => Uint8Array, string]>([
    ['PNG', () => written('png'), 'png'],
    ['GIF', () => written('gif'), 'gif'],
    ['JPEG', () => written('jpeg'), 'jpeg'],
    ['progressive JPEG', () => written('jpeg', '-interlace', 'JPEG'), 'jpeg'],
    ['lossy WebP', () => written('webp', '-alpha', 'off'), 'webp'],
    ['lossless WebP', () => written('webp', '-alpha', 'off', '-define', 'webp:lossless=true'), 'webp'],
    ['WebP with alpha', () => written('webp'), 'webp'],
    ['BMP', () => written('bmp'), 'bmp'],
  ])('reads the size of a %s file from its header', (_case, file, format) => {
    expect(pictureSize(file())).toEqual({ format, width: 37, height: 21 });
  });

  it.each<[string, Uint8Array]>([
    ['text', new TextEncoder().encode('just some text, not a picture')],
    ['an empty file', new Uint8Array()],
    ['a JPEG cut before its frame', written('jpeg').subarray(0, 12)],
    ['a JPEG whose segments run off the end', Uint8Array.from([0xff, 0xd8, 0xff, 0xe0, 0xff, 0xff, 0, 0, 0, 0, 0, 0])],
    ['a WebP of an unknown kind', new TextEncoder().encode('RIFF\0\0\0\0WEBPVP9 0000000000000000000')],
  ])('gives null for %s', (_case, bytes) => {
    expect(pictureSize(bytes)).toBeNull();
  });
});
