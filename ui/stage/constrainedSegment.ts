import type { Point } from '../core/document/point';
import { constrainShapeDrag } from '../core/raster/constrainShapeDrag';
import { parseIsoPattern, type IsoPattern } from '../core/raster/isoPattern';
import { snapToCleanAngle } from '../core/raster/snapToCleanAngle';
import { snapToIsoPattern } from '../core/raster/snapToIsoPattern';

/** How a dragged line snaps when iso snapping is on (settings `iso.snap.*`). */
export interface IsoSnapRule {
  mode: 'auto' | 'fixed';
  pattern: string;
  degrees: number;
}

/** The two ends of a dragged shape and, for a line that snapped to a stair, the runs that draw it. */
export interface ShapeSegment {
  x0: number;
  y0: number;
  x1: number;
  y1: number;
  isoPattern: IsoPattern | null;
}

/**
 * The segment a drag from `a` to `b` stands for. Shift (`constrain`) and Alt (`fromCenter`)
 * shape it as the shape tools do; a line with neither held snaps to a clean stair while iso
 * snapping is on (`isoSnap` non-null): automatically to the nearest clean angle, or to the fixed
 * pattern within its angle. A snap that finds nothing leaves the plain end.
 */
export function constrainedSegment(
  shape: string,
  a: Point,
  b: Point,
  keys: { constrain: boolean; fromCenter: boolean },
  isoSnap: IsoSnapRule | null,
): ShapeSegment {
  if (shape === 'line' && isoSnap && !keys.constrain && !keys.fromCenter) {
    if (isoSnap.mode === 'auto') {
      const snap = snapToCleanAngle(a, b);
      if (snap) return { x0: a.x, y0: a.y, x1: snap.x, y1: snap.y, isoPattern: snap.pattern ?? null };
    } else {
      const pattern = parseIsoPattern(isoSnap.pattern);
      const end = snapToIsoPattern(a, b, pattern, isoSnap.degrees);
      if (end) return { x0: a.x, y0: a.y, x1: end.x, y1: end.y, isoPattern: pattern };
    }
    return { x0: a.x, y0: a.y, x1: b.x, y1: b.y, isoPattern: null };
  }
  return { ...constrainShapeDrag(shape, a, b, keys), isoPattern: null };
}
