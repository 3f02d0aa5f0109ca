import type { Rect } from '../core/document/rect';
import { selectionDragRect } from './selectionDragRect';
import type { SelectionDragDraft } from './toolDrafts';

/** The cells a selection drag spans: the clamped rectangle, or the bounds of the lasso's points. */
export function selectionDraftBounds(drag: SelectionDragDraft, view: { width: number; height: number; pixelSize: number }): Rect | null {
  if (drag.kind === 'rect') return selectionDragRect(drag, view.width, view.height);
  const points = drag.tip ? [...drag.points, drag.tip] : drag.points;
  if (points.length === 0) return null;
  let left = Number.POSITIVE_INFINITY;
  let top = Number.POSITIVE_INFINITY;
  let right = Number.NEGATIVE_INFINITY;
  let bottom = Number.NEGATIVE_INFINITY;
  for (const point of points) {
    const x = Math.min(view.width - 1, Math.floor(point.x / view.pixelSize));
    const y = Math.min(view.height - 1, Math.floor(point.y / view.pixelSize));
    left = Math.min(left, x);
    top = Math.min(top, y);
    right = Math.max(right, x);
    bottom = Math.max(bottom, y);
  }
  return { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}
