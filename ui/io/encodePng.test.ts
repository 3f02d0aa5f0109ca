import { deflateSync, inflateSync } from 'node:zlib';
import { describe, expect, it, vi } from 'vitest';
import { encodePng } from './encodePng';
import { fastPngRgba, imageMagickPng, imageMagickRgba, pngcheckVerdict } from './independentImageReaders';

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

/** The chunks of a PNG file in order, each as its type and data length. */
function chunkList(png: Uint8Array): [string, number][] {
  const view = new DataView(png.buffer, png.byteOffset, png.length);
  const chunks: [string, number][] = [];
  for (let at = 8; at < png.length; ) {
    const length = view.getUint32(at);
    chunks.push([String.fromCharCode(...png.subarray(at + 4, at + 8)), length]);
    at += 12 + length;
  }
  return chunks;
}

/** `count` distinct colours, pixel i in colour i mod count; the first `translucent` colours of alpha below 255. */
function coloursInTurn(width: number, height: number, count: number, translucent = 0): Uint8Array {
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    const colour = i % count;
    rgba.set([colour & 255, (colour >> 8) * 40 + 7, (colour * 13) & 255, colour < translucent ? colour * 3 : 255], i * 4);
  }
  return rgba;
}

describe('encodePng', () => {
  const rgbaFile = /^OK: .*\(\d+x\d+, 32-bit RGB\+alpha, non-interlaced/;
  const paletteFile = (bits: number) => new RegExp(`^OK: .*\\(\\d+x\\d+, ${bits}-bit palette(\\+trns)?, non-interlaced`);
  it.each<[string, number, number, Uint8Array, RegExp]>([
    ['one pixel', 1, 1, picture(1, 1), paletteFile(1)],
    ['a 3x5 picture', 3, 5, picture(3, 5), paletteFile(4)],
    ['a 16x16 picture', 16, 16, picture(16, 16), paletteFile(8)],
    ['a 300x7 picture of noise', 300, 7, picture(300, 7), rgbaFile],
    ['one translucent colour', 5, 3, coloursInTurn(5, 3, 1, 1), paletteFile(1)],
    ['two colours, rows ending inside a byte', 9, 3, coloursInTurn(9, 3, 2), paletteFile(1)],
    ['three colours', 7, 5, coloursInTurn(7, 5, 3, 1), paletteFile(2)],
    ['sixteen colours', 11, 4, coloursInTurn(11, 4, 16, 5), paletteFile(4)],
    ['seventeen colours', 17, 3, coloursInTurn(17, 3, 17), paletteFile(8)],
    ['exactly 256 colours, some translucent', 64, 8, coloursInTurn(64, 8, 256, 40), paletteFile(8)],
    ['257 colours', 257, 2, coloursInTurn(257, 2, 257), rgbaFile],
  ])('writes %s that ImageMagick, pngcheck and fast-png read back exactly', (_, width, height, rgba, verdict) => {
    const png = encodePng(rgba, width, height);
    expect(pngcheckVerdict(png)).toMatch(verdict);
    expect(imageMagickRgba(png)).toEqual({ width, height, rgba });
    expect(fastPngRgba(png)).toEqual({ width, height, rgba });
  });

  it('lists a palette of every colour and alphas for the translucent ones only', () => {
    const rgba = coloursInTurn(40, 10, 200, 3);
    expect(chunkList(encodePng(rgba, 40, 10))).toEqual([
      ['IHDR', 13],
      ['PLTE', 600],
      ['tRNS', 3],
      ['IDAT', expect.any(Number)],
      ['IEND', 0],
    ]);
    expect(chunkList(encodePng(coloursInTurn(40, 10, 200), 40, 10)).map(([type]) => type)).toEqual(['IHDR', 'PLTE', 'IDAT', 'IEND']);
  });

  it('keeps fully transparent pixels of different colour bytes apart, in an indexed file and an RGBA one', () => {
    const clear = Uint8Array.of(0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 1, 2, 3, 0, 9, 9, 9, 255, 9, 9, 9, 254);
    const indexed = encodePng(clear, 3, 2);
    expect(pngcheckVerdict(indexed)).toMatch(paletteFile(4));
    expect(imageMagickRgba(indexed).rgba).toEqual(clear);
    const many = coloursInTurn(300, 1, 300);
    many.set(clear);
    const rgbaPng = encodePng(many, 300, 1);
    expect(pngcheckVerdict(rgbaPng)).toMatch(rgbaFile);
    expect(imageMagickRgba(rgbaPng).rgba).toEqual(many);
  });

  it('writes pixel art within a tenth of the size of ImageMagick’s own file of the same pixels', () => {
    const [width, height] = [256, 192];
    const rgba = new Uint8Array(width * height * 4);
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const tile = ((x >> 3) ^ (y >> 3)) & 7;
        const colour = (x & 7) === 0 || (y & 7) === 0 ? 20 : (x * x + y * 3) % 17 === 0 ? 21 : tile + ((x + y) & 1 ? 8 : 0);
        rgba.set([colour * 11, 255 - colour * 7, (colour * 53) & 255, colour === 21 ? 128 : 255], (y * width + x) * 4);
      }
    }
    const png = encodePng(rgba, width, height);
    expect(imageMagickRgba(png).rgba).toEqual(rgba);
    expect(png.length).toBeLessThanOrEqual(1.1 * imageMagickPng(rgba, width, height).length);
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
    // More than 256 colours, so that the picture is written as RGBA rows.
    const width = 320;
    const height = 4;
    const rgba = new Uint8Array(width * height * 4);
    for (let x = 0; x < width; x++) rgba.set([x & 255, 255 - (x >> 1), (x * 7) & 255, 255], x * 4);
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
