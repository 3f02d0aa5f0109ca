import { describe, expect, it } from 'vitest';
import { celKey } from '../document/cel';
import type { Cel } from '../document/document';
import { hasBasePixels } from './hasBasePixels';

const width = 16;
const height = 24;
const documentWith = (setPixel: number | null) => {
  const pixels = new Uint8Array(width * height);
  if (setPixel !== null) pixels[setPixel] = 3;
  const cel: Cel = { layerId: 'layer-1', frameId: 'frame-1', imageId: 'image-1', pixels };
  return { width, height, cels: new Map([[celKey('layer-1', 'frame-1'), cel]]) };
};

describe('hasBasePixels', () => {
  it.each([
    ['a pixel inside the block', 5 * width + 5, 0, 0, true],
    ['a pixel just right of a 4px block', 0 * width + 8, 0, 0, false],
    ['a pixel just below a 4px block', 12 * width + 0, 0, 0, false],
    ['a block partly off the canvas still sees its on-canvas part', 0, -2, -2, true],
    ['an empty cel', null, 0, 0, false],
  ])('%s', (_name, pixel, x, y, expected) => {
    expect(hasBasePixels(documentWith(pixel), 'layer-1', 'frame-1', x, y, 4)).toBe(expected);
  });

  it('a layer without a cel in the frame has none', () => {
    expect(hasBasePixels(documentWith(5), 'layer-1', 'frame-2', 0, 0, 4)).toBe(false);
  });
});
