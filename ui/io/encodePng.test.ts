import { deflateSync, inflateSync } from 'node:zlib';
import { describe, expect, it, vi } from 'vitest';
import { encodePng } from './encodePng';
import { fastPngRgba, imageMagickRgba, pngcheckVerdict } from './independentImageReaders';

// Big buffers and outside readers: on a busy machine these take longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

/** RGBA of a small picture: translucent and opaque colours, transparent black, a gradient and noise, so every filter gets its turn. */
function picture(width: number, height: number): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  let state = width * 31 + height;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = (y * width + x) * 4;
      const region = (x + y * 3) % 5;
      state = (Math.imul(state, 1103515245) + 12345) >>> 0;
      const colour =
        region === 0 ? [0, 0, 0, 0]
        : region === 1 ? [10, 200, 30, 128]
        : region === 2 ? [7, 7, 7, 1]
        : region === 3 ? [x & 255, y & 255, (x * y) & 255, 255]
        : [state >>> 24, (state >>> 16) & 255, (state >>> 8) & 255, state & 255];
      rgba.set(colour, at);
    }
  }
  return rgba;
}

describe('encodePng', () => {
  it.each([
    [1, 1],
    [3, 5],
    [16, 16],
    [300, 7],
  ])('writes a %ix%i picture that ImageMagick, pngcheck and fast-png read back exactly', (width, height) => {
    const rgba = picture(width, height);
    const png = encodePng(rgba, width, height);
    expect(pngcheckVerdict(png)).toMatch(/^OK: .*\(\d+x\d+, 32-bit RGB\+alpha, non-interlaced/);
    expect(imageMagickRgba(png)).toEqual({ width, height, rgba });
    expect(fastPngRgba(png)).toEqual({ width, height, rgba });
  });

  it('keeps colours of partial alpha that a canvas would change', () => {
    const rgba = Uint8Array.of(10, 200, 30, 128, 7, 7, 7, 1, 255, 255, 255, 254, 0, 0, 0, 0);
    expect(imageMagickRgba(encodePng(rgba, 2, 2)).rgba).toEqual(rgba);
  });

  it('refuses a size that does not match its bytes', () => {
    expect(() => encodePng(new Uint8Array(12), 2, 2)).toThrow('a 2x2 PNG needs 16 RGBA bytes (got 12)');
    expect(() => encodePng(new Uint8Array(0), 0, 0)).toThrow('a PNG needs a whole size of at least 1x1 (got 0x0)');
  });
});

describe('row filters', () => {
  /** The filter byte of each row, read by inflating the image data with Node's zlib. */
  function filterTypes(png: Uint8Array, width: number, height: number): number[] {
    const length = new DataView(png.buffer, png.byteOffset).getUint32(33);
    const rows = inflateSync(png.subarray(41, 41 + length));
    return Array.from({ length: height }, (_, y) => rows[y * (width * 4 + 1)]);
  }

  it('picks up for a row that repeats the one above, sub for a flat row, and packs ramps tighter than unfiltered rows', () => {
    const width = 64;
    const height = 4;
    const rgba = new Uint8Array(width * height * 4);
    for (let x = 0; x < width; x++) rgba.set([x * 4, 255 - x, (x * 7) & 255, 255], x * 4);
    rgba.copyWithin(width * 4, 0, width * 4);
    for (let x = 0; x < width; x++) rgba.set([10, 200, 30, 128], (2 * width + x) * 4);
    rgba.copyWithin(3 * width * 4, 2 * width * 4, 3 * width * 4);
    const png = encodePng(rgba, width, height);
    expect(filterTypes(png, width, height).slice(1)).toEqual([2, 1, 2]);
    expect(imageMagickRgba(png).rgba).toEqual(rgba);

    // Colour ramps of a different slope in every row: deflate finds little to repeat in them, "sub" turns each into one value.
    const big = new Uint8Array(256 * 256 * 4);
    for (let y = 0; y < 256; y++) {
      for (let x = 0; x < 256; x++) big.set([(x * (y + 1)) & 255, (x * (2 * y + 3)) & 255, (x * 3) & 255, 255], (y * 256 + x) * 4);
    }
    const unfiltered = new Uint8Array(256 * (256 * 4 + 1));
    for (let y = 0; y < 256; y++) unfiltered.set(big.subarray(y * 1024, (y + 1) * 1024), y * 1025 + 1);
    expect(encodePng(big, 256, 256).length).toBeLessThan(deflateSync(unfiltered).length);
  });
});
