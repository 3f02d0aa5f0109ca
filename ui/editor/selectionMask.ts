import { maskBounds } from '../core/document/pixelBounds';
import { PixelSelection } from '../core/document/pixelSelection';
import type { Point } from '../core/document/point';
import type { Rect } from '../core/document/rect';

/** A selection as a mask of the canvas, with its points and their bounds. */
export interface SelectionMaskView {
  /** Width × height bytes, 1 where selected. */
  mask: Uint8Array;
  /** The selected pixels inside the canvas, in the set's order. */
  points: Point[];
  bounds: Rect;
}

const pixelKeyPattern = /^(-?\d+),(-?\d+)$/;

/** The points of a canvas mask in row order. */
function maskPoints(mask: Uint8Array, width: number): Point[] {
  const points: Point[] = [];
  for (let i = 0; i < mask.length; i++) {
    if (mask[i] === 0) continue;
    const x = i % width;
    points.push({ x, y: (i - x) / width });
  }
  return points;
}

/** The view of a selection kept as a mask; its points are listed when first asked for, as a large selection has millions. */
function pixelSelectionView(selection: PixelSelection, width: number, height: number): SelectionMaskView | null {
  const mask = selection.canvasMask(width, height);
  if (!mask) return null;
  let points: Point[] | null = null;
  return {
    mask,
    get points() {
      points ??= maskPoints(mask, width);
      return points;
    },
    // A mask the selection keeps over exactly the canvas has the selection's own bounds, worked out once.
    bounds: mask === selection.mask ? (selection.bounds() as Rect) : maskBounds(mask, width, height),
  };
}

/** The selection's pixels inside the canvas as a mask; null when none of its keys is such a pixel. */
export function selectionToMask(
  selection: ReadonlySet<string> | null,
  width: number,
  height: number,
): SelectionMaskView | null {
  if (!selection) return null;
  if (selection instanceof PixelSelection) return pixelSelectionView(selection, width, height);
  const mask = new Uint8Array(width * height);
  const points: Point[] = [];
  let left = width;
  let top = height;
  let right = -1;
  let bottom = -1;
  for (const key of selection) {
    const match = pixelKeyPattern.exec(key);
    if (!match) continue;
    const x = Number(match[1]);
    const y = Number(match[2]);
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    mask[y * width + x] = 1;
    points.push({ x, y });
    left = Math.min(left, x);
    top = Math.min(top, y);
    right = Math.max(right, x);
    bottom = Math.max(bottom, y);
  }
  if (points.length === 0) return null;
  return { mask, points, bounds: { x: left, y: top, w: right - left + 1, h: bottom - top + 1 } };
}

/**
 * `selectionToMask` of the latest selection asked for, made again only when
 * another selection object or another canvas size is asked for: a stroke
 * reads the mask at every point.
 */
export class SelectionMaskMemo {
  private selection: ReadonlySet<string> | null = null;
  private width = 0;
  private height = 0;
  private view: SelectionMaskView | null = null;

  maskOf(selection: ReadonlySet<string> | null, width: number, height: number): SelectionMaskView | null {
    if (selection !== this.selection || width !== this.width || height !== this.height) {
      this.selection = selection;
      this.width = width;
      this.height = height;
      this.view = selectionToMask(selection, width, height);
    }
    return this.view;
  }
}

/** The box of every key of the selection, keys off the canvas included; null when no key is a pixel. */
export function selectionBounds(selection: ReadonlySet<string>): Rect | null {
  if (selection instanceof PixelSelection) return selection.bounds();
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const key of selection) {
    const match = pixelKeyPattern.exec(key);
    if (!match) continue;
    const x = Number(match[1]);
    const y = Number(match[2]);
    left = Math.min(left, x);
    top = Math.min(top, y);
    right = Math.max(right, x);
    bottom = Math.max(bottom, y);
  }
  return right < left ? null : { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}
