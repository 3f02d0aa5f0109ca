import type { Cel } from './document';
import { unionRect, type Rect } from './rect';

/** The bounds of the pixels that pass the test, or null when none does. */
function boundsWhere(width: number, height: number, passes: (index: number) => boolean): Rect | null {
  let minX = width;
  let minY = height;
  let maxX = -1;
  let maxY = -1;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (!passes(y * width + x)) continue;
      if (x < minX) minX = x;
      if (x > maxX) maxX = x;
      if (y < minY) minY = y;
      maxY = y;
    }
  }
  return maxX < 0 ? null : { x: minX, y: minY, w: maxX - minX + 1, h: maxY - minY + 1 };
}

/** Whether row `y` holds a non-zero byte. */
function rowHasNonZero(bytes: Uint8Array, width: number, y: number): boolean {
  const end = (y + 1) * width;
  for (let i = y * width; i < end; i++) if (bytes[i] !== 0) return true;
  return false;
}

/**
 * The bounds of the non-zero bytes of a width × height buffer, or null when
 * none is. The top and bottom rows are found from the outside in, and each
 * row between them is read only from its ends up to the columns already
 * known to hold a pixel, so a picture that fills its box costs its edges,
 * not its area.
 */
function nonZeroBounds(bytes: Uint8Array, width: number, height: number): Rect | null {
  let top = 0;
  while (top < height && !rowHasNonZero(bytes, width, top)) top++;
  if (top === height) return null;
  let bottom = height - 1;
  while (!rowHasNonZero(bytes, width, bottom)) bottom--;
  let left = width;
  let right = -1;
  for (let y = top; y <= bottom; y++) {
    const rowStart = y * width;
    for (let x = 0; x < left; x++) {
      if (bytes[rowStart + x] !== 0) {
        left = x;
        break;
      }
    }
    for (let x = width - 1; x > right; x--) {
      if (bytes[rowStart + x] !== 0) {
        right = x;
        break;
      }
    }
  }
  return { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}

/** The bounds of the selected pixels; {0, 0, 0, 0} when none is selected. */
export function maskBounds(mask: Uint8Array, width: number, height: number): Rect {
  return nonZeroBounds(mask, width, height) ?? { x: 0, y: 0, w: 0, h: 0 };
}

/** The bounds of the pixels that are non-zero where the mask is set, or null when none; row by row, with no call per pixel. */
function maskedBounds(pixels: Uint8Array, mask: Uint8Array, width: number, height: number): Rect | null {
  let minX = width;
  let minY = height;
  let maxX = -1;
  let maxY = -1;
  for (let y = 0; y < height; y++) {
    const rowStart = y * width;
    let first = -1;
    let last = -1;
    for (let x = 0; x < width; x++) {
      const at = rowStart + x;
      if (pixels[at] === 0 || mask[at] === 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    if (first < minX) minX = first;
    if (last > maxX) maxX = last;
    if (y < minY) minY = y;
    maxY = y;
  }
  return maxX < 0 ? null : { x: minX, y: minY, w: maxX - minX + 1, h: maxY - minY + 1 };
}

/** The bounds of the non-zero pixels (only where the mask is set, when one is given), or null when none. */
export function opaqueBounds(pixels: Uint8Array, width: number, height: number, mask?: Uint8Array | null): Rect | null {
  if (mask) return maskedBounds(pixels, mask, width, height);
  return nonZeroBounds(pixels, width, height);
}

/** Rows of cells that may hold a value; a missing row or a null cell is empty. */
export type FloatingRows = readonly (readonly unknown[] | null | undefined)[];

/** The bounds of the non-empty cells of a row grid, moved by (x, y); null when all are empty. */
export function floatingPixelsBounds(rows: FloatingRows, width: number, height: number, x = 0, y = 0): Rect | null {
  const bounds = boundsWhere(width, height, (i) => rows[Math.floor(i / width)]?.[i % width] != null);
  return bounds && { ...bounds, x: bounds.x + x, y: bounds.y + y };
}

/** The union of the cels' non-zero bounds, each image counted once; null when all are empty. */
export function celsOpaqueBounds(cels: Iterable<Cel>, width: number, height: number): Rect | null {
  const counted = new Set<string>();
  let bounds: Rect | null = null;
  for (const cel of cels) {
    if (counted.has(cel.imageId)) continue;
    counted.add(cel.imageId);
    bounds = unionRect(bounds, opaqueBounds(cel.pixels, width, height));
  }
  return bounds;
}
