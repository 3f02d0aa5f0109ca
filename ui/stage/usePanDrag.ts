import { useRef, useState, type PointerEvent } from 'react';

export interface PanDragOptions {
  enabled: boolean;
  panX: number;
  panY: number;
  onPan: (x: number, y: number) => void;
  onEnd?: () => void;
}

export interface PanDrag {
  onPointerDown: (event: PointerEvent<HTMLElement>) => void;
  onPointerMove: (event: PointerEvent<HTMLElement>) => void;
  onPointerUp: (event: PointerEvent<HTMLElement>) => void;
  onPointerCancel: (event: PointerEvent<HTMLElement>) => void;
  /** The current press has moved the content. */
  dragging: boolean;
}

/** Pushes a window's content around by dragging it with the left button, when it can be pushed. */
export function usePanDrag({ enabled, panX, panY, onPan, onEnd }: PanDragOptions): PanDrag {
  const drag = useRef<{ pointerId: number; px: number; py: number; panX: number; panY: number; moved: boolean } | null>(null);
  const [dragging, setDragging] = useState(false);
  const finish = (event: PointerEvent<HTMLElement>) => {
    const current = drag.current;
    if (!current || current.pointerId !== event.pointerId) return;
    drag.current = null;
    setDragging(false);
    if (current.moved) onEnd?.();
  };
  return {
    onPointerDown: (event) => {
      if (!enabled || event.button !== 0) return;
      event.currentTarget.setPointerCapture(event.pointerId);
      drag.current = { pointerId: event.pointerId, px: event.clientX, py: event.clientY, panX, panY, moved: false };
    },
    onPointerMove: (event) => {
      const current = drag.current;
      if (!current || current.pointerId !== event.pointerId) return;
      if (!current.moved) setDragging(true);
      current.moved = true;
      onPan(current.panX + event.clientX - current.px, current.panY + event.clientY - current.py);
    },
    onPointerUp: finish,
    onPointerCancel: finish,
    dragging,
  };
}
