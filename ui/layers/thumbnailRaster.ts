import { parseHexColor, unpackRgba } from '../core/document/color';

/** An index image as thumbnails read it: one palette slot per canvas pixel, row by row. */
export interface ThumbnailImage {
  pixels: ArrayLike<number>;
  /** Hex colour texts by slot; slot 0 is "transparent". */
  palette: readonly string[];
}

export interface ThumbnailRect {
  x: number;
  y: number;
  w: number;
  h: number;
}

export interface ThumbnailRaster {
  width: number;
  height: number;
  /** RGBA bytes, row by row; clear where the source is transparent. */
  rgba: Uint8ClampedArray<ArrayBuffer>;
}

/** The display's pixel ratio as a whole number from 1 to 3 (1 when the display reports none). */
export function wholeDeviceRatio(ratio: number | undefined): number {
  if (!ratio || !Number.isFinite(ratio)) return 1;
  return Math.min(3, Math.max(1, Math.round(ratio)));
}

/**
 * The pixels of a thumbnail of `source` (the crop, or the whole canvas) in a box of `size` px:
 * whole-pixel enlargement while the longer side fits, else a nearest-pixel reduction to at most
 * `size × ratio` device pixels on the longer side. Null when the source is empty.
 */
export function thumbnailRaster(
  image: ThumbnailImage,
  canvasWidth: number,
  source: ThumbnailRect,
  size: number,
  deviceRatio: number,
): ThumbnailRaster | null {
  if (source.w <= 0 || source.h <= 0) return null;
  const longer = Math.max(source.w, source.h);
  const scale = Math.floor(size / longer);
  const reduced = Math.min(size * deviceRatio, longer);
  const width = scale >= 1 ? source.w * scale : Math.max(1, Math.round((source.w * reduced) / longer));
  const height = scale >= 1 ? source.h * scale : Math.max(1, Math.round((source.h * reduced) / longer));
  const colors = image.palette.map((text) => unpackRgba(parseHexColor(text)));
  const rgba = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) {
    const row = source.y + (scale >= 1 ? Math.floor(y / scale) : Math.floor((y * source.h) / height));
    for (let x = 0; x < width; x++) {
      const column = source.x + (scale >= 1 ? Math.floor(x / scale) : Math.floor((x * source.w) / width));
      const slot = image.pixels[row * canvasWidth + column] ?? 0;
      const color = slot === 0 ? undefined : colors[slot];
      if (!color || color.a === 0) continue;
      const at = (y * width + x) * 4;
      rgba[at] = color.r;
      rgba[at + 1] = color.g;
      rgba[at + 2] = color.b;
      rgba[at + 3] = color.a;
    }
  }
  return { width, height, rgba };
}
