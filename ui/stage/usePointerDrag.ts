import { useRef, type PointerEvent } from 'react';

/** The pointer handlers a drag needs after its press. */
export interface PointerDragHandlers {
  onPointerMove: (event: PointerEvent<HTMLElement>) => void;
  onPointerUp: (event: PointerEvent<HTMLElement>) => void;
  onPointerCancel: (event: PointerEvent<HTMLElement>) => void;
}

export interface PointerDrag<Start> extends PointerDragHandlers {
  /** Starts a drag from this press, remembering `start`; the pointer is captured. */
  begin: (event: PointerEvent<HTMLElement>, start: Start) => void;
}

/**
 * One captured pointer drag of a floating window: each move of the pressing pointer reports how far
 * it went from the press, with what was remembered at the press; letting go reports the end only when
 * the pointer moved.
 */
export function usePointerDrag<Start>(onMove: (start: Start, dx: number, dy: number) => void, onEnd?: () => void): PointerDrag<Start> {
  const drag = useRef<{ pointerId: number; px: number; py: number; start: Start; moved: boolean } | null>(null);
  const finish = (event: PointerEvent<HTMLElement>) => {
    const current = drag.current;
    if (!current || current.pointerId !== event.pointerId) return;
    drag.current = null;
    if (current.moved) onEnd?.();
  };
  return {
    begin: (event, start) => {
      event.currentTarget.setPointerCapture(event.pointerId);
      drag.current = { pointerId: event.pointerId, px: event.clientX, py: event.clientY, start, moved: false };
    },
    onPointerMove: (event) => {
      const current = drag.current;
      if (!current || current.pointerId !== event.pointerId) return;
      current.moved = true;
      onMove(current.start, event.clientX - current.px, event.clientY - current.py);
    },
    onPointerUp: finish,
    onPointerCancel: finish,
  };
}
