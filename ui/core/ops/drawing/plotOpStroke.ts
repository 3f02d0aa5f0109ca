import type { TileMode } from '../../document/document';
import type { Point } from '../../document/point';
import type { Rect } from '../../document/rect';
import type { BrushSpec } from '../../raster/brushDefinition';
import { brushStamp } from '../../raster/brushStamp';
import { mirrorCoverage } from '../../raster/mirrorCoverage';
import { packStamp, type PackedStamp } from '../../raster/packedStamp';
import { paintStroke } from '../../raster/paintStroke';
import { emptyRowExtents, type RowExtents } from '../../raster/rowExtents';
import { forEachStrokePixel } from '../../raster/strokePixels';
import type { SymmetryGroup } from '../../raster/symmetryGroup';
import { opPixelPlotter } from './plotOpPixels';
import { WrittenArea } from './writtenArea';

/** Turns a brush cell's colour text into a slot, or the message that refuses it. */
export type CellSlot = (colour: string) => number | string;

/**
 * A stroke's end: the message of a refused colour, or where the stroke may have written: a
 * rectangle, or the piece of each of its rows (null when nothing; undefined when mirrors or
 * wrapping can put pixels anywhere on the canvas).
 */
export type StrokeOutcome = { refusal: string } | { drawnIn: Rect | { rect: Rect; rows: RowExtents } | null | undefined };

/**
 * Writes the stroke of the brush along the points into the pixels, as
 * `plotOpPixels` would write `strokePixels` of the points within the bounds:
 * wrapped on the tile mode's axes, mirrored by the group. Without `cellSlot`
 * every pixel gets the slot, so the stamps are laid down as row runs and the
 * order of the pixels plays no part. With it each pixel takes its cell
 * colour's slot, each colour resolved once when the stroke first meets it, and
 * the pixels are written in stroke order so that overlapping images end the
 * same way; the first colour that is refused ends the stroke with its message.
 */
export function plotOpStroke(
  pixels: Uint8Array,
  width: number,
  height: number,
  points: readonly Point[],
  brush: BrushSpec,
  slot: number,
  cellSlot: CellSlot | null,
  group: SymmetryGroup | null,
  tileMode: TileMode | null,
  bounds: Rect,
): StrokeOutcome {
  const stamp = packStamp(brushStamp(brush));
  if (cellSlot) {
    const written = new WrittenArea();
    const plot = opPixelPlotter(pixels, width, height, group, null, tileMode, written);
    const slots = new Int32Array(stamp.colours.length).fill(-1);
    let refusal: string | null = null;
    forEachStrokePixel(points, stamp, bounds, (x, y, colour) => {
      if (colour >= 0 && slots[colour] < 0) {
        const resolved = cellSlot(stamp.colours[colour]);
        if (typeof resolved === 'string') {
          refusal = resolved;
          return false;
        }
        slots[colour] = resolved;
      }
      plot(x, y, colour >= 0 ? slots[colour] : slot);
    });
    return refusal === null ? { drawnIn: written.rect() } : { refusal };
  }
  if (!group) {
    if (tileMode) {
      paintStroke(pixels, width, height, points, stamp, slot, bounds, tileMode);
      return { drawnIn: undefined };
    }
    // A long thin stroke across the canvas writes a narrow piece of each row of its box: only those pieces are compared.
    const reach = stampReach(points, stamp, bounds);
    if (!reach) return { drawnIn: null };
    const rows = emptyRowExtents(reach.y, reach.h);
    paintStroke(pixels, width, height, points, stamp, slot, bounds, tileMode, rows);
    return { drawnIn: { rect: reach, rows } };
  }
  // Every covered pixel and all its mirror images take the slot.
  const covered = new Uint8Array(width * height);
  paintStroke(covered, width, height, points, stamp, 1, bounds, tileMode);
  mirrorCoverage(pixels, covered, width, height, group, slot, tileMode);
  return { drawnIn: undefined };
}

/** Where stamps along the points can land without wrapping: the points' box grown by the stamp, within the bounds. */
function stampReach(points: readonly Point[], stamp: PackedStamp, bounds: Rect): Rect | null {
  let left = Number.POSITIVE_INFINITY;
  let top = Number.POSITIVE_INFINITY;
  let right = Number.NEGATIVE_INFINITY;
  let bottom = Number.NEGATIVE_INFINITY;
  for (const { x, y } of points) {
    left = Math.min(left, x + stamp.minX);
    right = Math.max(right, x + stamp.maxX);
    top = Math.min(top, y + stamp.minY);
    bottom = Math.max(bottom, y + stamp.maxY);
  }
  left = Math.max(left, bounds.x);
  top = Math.max(top, bounds.y);
  right = Math.min(right, bounds.x + bounds.w - 1);
  bottom = Math.min(bottom, bounds.y + bounds.h - 1);
  return right < left || bottom < top ? null : { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}
