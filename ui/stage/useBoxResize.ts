import { useRef, type PointerEvent } from 'react';
import { resizeBox, type WindowBox } from './resizeBox';
import type { ResizeEdge } from './resizeEdges';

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
export interface ResizeHandleHandlers {
  onPointerDown: (event: PointerEvent<HTMLElement>) => void;
  onPointerMove: (event: PointerEvent<HTMLElement>) => void;
  onPointerUp: (event: PointerEvent<HTMLElement>) => void;
  onPointerCancel: (event: PointerEvent<HTMLElement>) => void;
}

/**
 * Resizes a free-size floating window by its edges and corners: each move reports the box dragged
 * from where the press began; letting go reports the end only when the box changed.
 */
export function useBoxResize(options: BoxResizeOptions): (edge: ResizeEdge) => ResizeHandleHandlers {
  const { boxW, boxH, x, y, min, onResize, onEnd } = options;
  const drag = useRef<{ pointerId: number; edge: ResizeEdge; px: number; py: number; box: WindowBox; moved: boolean } | null>(
    null,
  );
  const finish = (event: PointerEvent<HTMLElement>) => {
    const current = drag.current;
    if (!current || current.pointerId !== event.pointerId) return;
    drag.current = null;
    if (current.moved) onEnd?.();
  };
  return (edge) => ({
    onPointerDown: (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      event.currentTarget.setPointerCapture(event.pointerId);
      const box = { x, y, w: boxW, h: boxH };
      drag.current = { pointerId: event.pointerId, edge, px: event.clientX, py: event.clientY, box, moved: false };
    },
    onPointerMove: (event) => {
      const current = drag.current;
      if (!current || current.pointerId !== event.pointerId) return;
      current.moved = true;
      const box = resizeBox(current.box, current.edge, event.clientX - current.px, event.clientY - current.py, min);
      onResize(box.w, box.h, box.x, box.y);
    },
    onPointerUp: finish,
    onPointerCancel: finish,
  });
}
