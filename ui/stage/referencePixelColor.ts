import type { HexColor } from '../core/document/color';

/**
 * The colour of pixel (x, y) of straight RGBA pixels as "#rrggbb", its alpha left out; null outside
 * the picture or where the pixel is fully transparent.
 */
export function rgbaPixelColor(rgba: Uint8ClampedArray | Uint8Array, width: number, height: number, x: number, y: number): HexColor | null {
  if (!(x >= 0 && x < width && y >= 0 && y < height)) return null;
  const at = (y * width + x) * 4;
  if (rgba[at + 3] === 0) return null;
  return `#${[rgba[at], rgba[at + 1], rgba[at + 2]].map((value) => value.toString(16).padStart(2, '0')).join('')}`;
}

/** The colour a reference picture shows at (x, y), read from its canvas. */
export function referencePixelColor(source: HTMLCanvasElement, x: number, y: number): HexColor | null {
  if (!(x >= 0 && x < source.width && y >= 0 && y < source.height)) return null;
  const pixel = source.getContext('2d')?.getImageData(x, y, 1, 1).data;
  return pixel ? rgbaPixelColor(pixel, 1, 1, 0, 0) : null;
}
