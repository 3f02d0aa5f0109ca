import type { PointerEvent } from 'react';
import { resizeBox, type WindowBox } from './resizeBox';
import type { ResizeEdge } from './resizeEdges';
import { usePointerDrag, type PointerDragHandlers } from './usePointerDrag';

export interface BoxResizeOptions {
  boxW: number;
  boxH: number;
  x: number;
  y: number;
  /** The smallest width and height. */
  min: number;
  onResize: (w: number, h: number, x: number, y: number) => void;
  onEnd?: () => void;
}

/** The pointer handlers of one resize handle. */
export interface ResizeHandleHandlers extends PointerDragHandlers {
  onPointerDown: (event: PointerEvent<HTMLElement>) => void;
}

/**
 * Resizes a free-size floating window by its edges and corners: each move reports the box dragged
 * from where the press began; letting go reports the end only when the box changed.
 */
export function useBoxResize(options: BoxResizeOptions): (edge: ResizeEdge) => ResizeHandleHandlers {
  const { boxW, boxH, x, y, min, onResize, onEnd } = options;
  const drag = usePointerDrag<{ edge: ResizeEdge; box: WindowBox }>(({ edge, box }, dx, dy) => {
    const next = resizeBox(box, edge, dx, dy, min);
    onResize(next.w, next.h, next.x, next.y);
  }, onEnd);
  return (edge) => ({
    onPointerDown: (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      drag.begin(event, { edge, box: { x, y, w: boxW, h: boxH } });
    },
    onPointerMove: drag.onPointerMove,
    onPointerUp: drag.onPointerUp,
    onPointerCancel: drag.onPointerCancel,
  });
}
