import type { Symmetry } from '../document/document';

/** Left onto right, right onto left, top onto bottom, bottom onto top. */
export type MirrorHalfDirection = 'l2r' | 'r2l' | 't2b' | 'b2t';

export const mirrorHalfDirections: readonly MirrorHalfDirection[] = ['l2r', 'r2l', 't2b', 'b2t'];

/**
 * The column (row) that mirrors onto target line `line` across the axis, or
 * −1 when the target lies on the source side or on the axis itself, or its
 * mirror falls off the canvas.
 */
function sourceLine(line: number, axis: number, fromLow: boolean, size: number): number {
  const centre = 2 * line + 1;
  if (fromLow ? centre <= axis : centre >= axis) return -1;
  const source = (2 * axis - centre - 1) / 2;
  return source >= 0 && source < size ? source : -1;
}

/**
 * A new buffer with one half of the picture folded onto the other across the
 * symmetry's vertical axis (l2r, r2l) or horizontal axis (t2b, b2t). Whole
 * columns or rows are replaced, transparent pixels included; which mirrors
 * are chosen does not matter, only where the axes lie.
 */
export function mirrorHalfPixels(
  pixels: Uint8Array,
  width: number,
  height: number,
  symmetry: Pick<Symmetry, 'ax2' | 'by2'>,
  direction: MirrorHalfDirection,
): Uint8Array {
  const out = pixels.slice();
  if (direction === 'l2r' || direction === 'r2l') {
    for (let x = 0; x < width; x++) {
      const source = sourceLine(x, symmetry.ax2, direction === 'l2r', width);
      if (source < 0) continue;
      for (let y = 0; y < height; y++) out[y * width + x] = pixels[y * width + source];
    }
  } else {
    for (let y = 0; y < height; y++) {
      const source = sourceLine(y, symmetry.by2, direction === 't2b', height);
      if (source < 0) continue;
      out.set(pixels.subarray(source * width, source * width + width), y * width);
    }
  }
  return out;
}
