import type { Rect } from '../core/document/rect';
import { constrainShapeDrag } from '../core/raster/constrainShapeDrag';
import type { SelectionDragDraft } from './toolDrafts';

/** The cells a rectangle selection drag covers: its constrained corners, clamped to the canvas; null when none are on it. */
export function selectionDragRect(
  drag: Extract<SelectionDragDraft, { kind: 'rect' }>,
  width: number,
  height: number,
): Rect | null {
  const { x0, y0, x1, y1 } = constrainShapeDrag('rect', drag.start, drag.current, drag);
  const left = Math.max(0, Math.min(x0, x1));
  const top = Math.max(0, Math.min(y0, y1));
  const right = Math.min(width - 1, Math.max(x0, x1));
  const bottom = Math.min(height - 1, Math.max(y0, y1));
  if (right < left || bottom < top) return null;
  return { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
}
