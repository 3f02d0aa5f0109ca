import type { Quad } from '../core/document/deformer';
import type { Point } from '../core/document/point';
import { dragCornerHandle, dragEdgeHandle, type QuadCorner, type QuadEdge } from '../core/raster/transformHandleDrag';
import type { PointerModifiers } from './pointerModifiers';

/** What a press on the transform overlay took hold of. */
export type TransformGrip =
  | { kind: 'corner'; index: QuadCorner }
  | { kind: 'side'; index: QuadEdge }
  | { kind: 'rotate' }
  | { kind: 'body' }
  | { kind: 'pivot' };

/** A drag's starting values: every move is worked out from them, so a lost event never adds up. */
export interface TransformDragStart {
  grip: TransformGrip;
  corners: Quad;
  pivot: Point;
  press: Point;
}

/** Where a drag leaves the quad and the pivot for the pointer at `pointer` (document coordinates). */
export function dragTransform(start: TransformDragStart, pointer: Point, keys: PointerModifiers): { corners: Quad; pivot: Point } {
  const { grip, corners, pivot, press } = start;
  const modifiers = { shift: keys.shift, alt: keys.alt, cmd: keys.command };
  switch (grip.kind) {
    case 'corner':
      return { corners: dragCornerHandle(corners, grip.index, pointer, modifiers, pivot), pivot };
    case 'side':
      return { corners: dragEdgeHandle(corners, grip.index, pointer, modifiers, pivot), pivot };
    case 'rotate': {
      let angle = angleDegrees(pivot, pointer) - angleDegrees(pivot, press);
      if (keys.shift) angle = Math.round(angle / 45) * 45;
      return { corners: corners.map((corner) => rotatePoint(corner, pivot, angle)) as Quad, pivot };
    }
    case 'body': {
      let dx = pointer.x - press.x;
      let dy = pointer.y - press.y;
      if (keys.shift) {
        if (Math.abs(dx) >= Math.abs(dy)) dy = 0;
        else dx = 0;
      }
      const moved = (point: Point) => ({ x: point.x + dx, y: point.y + dy });
      return { corners: corners.map(moved) as Quad, pivot: moved(pivot) };
    }
    case 'pivot':
      return { corners, pivot: { x: Math.round(pointer.x * 2) / 2, y: Math.round(pointer.y * 2) / 2 } };
  }
}

function angleDegrees(from: Point, to: Point): number {
  return (Math.atan2(to.y - from.y, to.x - from.x) * 180) / Math.PI;
}

/** The point turned about the centre by the angle in degrees (clockwise on screen for positive angles). */
export function rotatePoint(point: Point, centre: Point, degrees: number): Point {
  const radians = (degrees * Math.PI) / 180;
  const cos = Math.cos(radians);
  const sin = Math.sin(radians);
  const dx = point.x - centre.x;
  const dy = point.y - centre.y;
  return { x: centre.x + dx * cos - dy * sin, y: centre.y + dx * sin + dy * cos };
}

const resizeCursors = ['ew-resize', 'nwse-resize', 'ns-resize', 'nesw-resize'] as const;

/** The resize cursor of a handle, from its direction seen from the quad's centroid. */
export function handleCursor(handle: Point, corners: Quad): (typeof resizeCursors)[number] {
  const cx = (corners[0].x + corners[1].x + corners[2].x + corners[3].x) / 4;
  const cy = (corners[0].y + corners[1].y + corners[2].y + corners[3].y) / 4;
  const degrees = (Math.atan2(handle.y - cy, handle.x - cx) * 180) / Math.PI;
  return resizeCursors[Math.round((((degrees + 360) % 180) / 45)) % 4];
}
