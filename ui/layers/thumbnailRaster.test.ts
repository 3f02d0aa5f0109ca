import { describe, expect, it } from 'vitest';
import { thumbnailRaster, wholeDeviceRatio } from './thumbnailRaster';

const palette = ['transparent', '#ff0000', '#00ff0080', '#0000ff00'];

function image(width: number, height: number, pick: (x: number, y: number) => number) {
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) pixels[y * width + x] = pick(x, y);
  return { pixels, palette };
}

describe('thumbnailRaster', () => {
  it.each([
    // [source w, h, size, ratio, expected output w, h]
    [16, 16, 34, 1, 32, 32],
    [100, 50, 34, 2, 68, 34],
    [100, 50, 34, 1, 34, 17],
    [10, 3, 34, 1, 30, 9],
    [300, 1, 34, 3, 102, 1],
  ])('a %i×%i source in %i px at ratio %i is %i×%i', (w, h, size, ratio, outW, outH) => {
    const raster = thumbnailRaster(image(w, h, () => 1), w, { x: 0, y: 0, w, h }, size, ratio);
    expect([raster?.width, raster?.height]).toEqual([outW, outH]);
  });

  it('enlarges whole pixels and reads the crop inside the canvas', () => {
    // 4×2 canvas: red only at (2,1); crop the right half.
    const source = image(4, 2, (x, y) => (x === 2 && y === 1 ? 1 : 0));
    const raster = thumbnailRaster(source, 4, { x: 2, y: 0, w: 2, h: 2 }, 4, 1);
    expect(raster && [raster.width, raster.height]).toEqual([4, 4]);
    const alphaAt = (x: number, y: number) => raster?.rgba[(y * 4 + x) * 4 + 3];
    expect([alphaAt(0, 2), alphaAt(1, 3), alphaAt(2, 2), alphaAt(0, 0)]).toEqual([255, 255, 0, 0]);
    expect(Array.from(raster?.rgba.slice((2 * 4) * 4, (2 * 4) * 4 + 4) ?? [])).toEqual([255, 0, 0, 255]);
  });

  it('keeps translucent colours and leaves clear what is transparent, unknown or alpha 0', () => {
    const source = { pixels: [1, 2, 3, 9, 0], palette };
    const raster = thumbnailRaster(source, 5, { x: 0, y: 0, w: 5, h: 1 }, 5, 1);
    expect(Array.from(raster?.rgba ?? [])).toEqual([255, 0, 0, 255, 0, 255, 0, 128, ...new Array(12).fill(0)]);
  });

  it('draws nothing for an empty source', () => {
    expect(thumbnailRaster(image(2, 2, () => 1), 2, { x: 0, y: 0, w: 0, h: 2 }, 34, 1)).toBeNull();
  });

  it.each([
    [undefined, 1],
    [0, 1],
    [1.4, 1],
    [1.5, 2],
    [4, 3],
  ])('device ratio %s counts as %i', (ratio, whole) => {
    expect(wholeDeviceRatio(ratio)).toBe(whole);
  });
});
