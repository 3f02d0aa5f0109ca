import type { TileMode } from '../../document/document';
import type { Point } from '../../document/point';
import type { Rect } from '../../document/rect';
import type { BrushSpec } from '../../raster/brushDefinition';
import { brushStamp } from '../../raster/brushStamp';
import { mirrorCoverage } from '../../raster/mirrorCoverage';
import { packStamp } from '../../raster/packedStamp';
import { paintStroke } from '../../raster/paintStroke';
import { forEachStrokePixel } from '../../raster/strokePixels';
import type { SymmetryGroup } from '../../raster/symmetryGroup';
import { opPixelPlotter } from './plotOpPixels';

/** Turns a brush cell's colour text into a slot, or the message that refuses it. */
export type CellSlot = (colour: string) => number | string;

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
): string | null {
  const stamp = packStamp(brushStamp(brush));
  if (cellSlot) {
    const plot = opPixelPlotter(pixels, width, height, group, null, tileMode);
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
    return refusal;
  }
  if (!group) {
    paintStroke(pixels, width, height, points, stamp, slot, bounds, tileMode);
    return null;
  }
  // Every covered pixel and all its mirror images take the slot.
  const covered = new Uint8Array(width * height);
  paintStroke(covered, width, height, points, stamp, 1, bounds, tileMode);
  mirrorCoverage(pixels, covered, width, height, group, slot, tileMode);
  return null;
}
