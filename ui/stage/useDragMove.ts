import { useRef, type PointerEvent } from 'react';

/** The pointer handlers of a window's title bar. */
export interface DragMoveHandlers {
  onPointerDown: (event: PointerEvent<HTMLElement>) => void;
  onPointerMove: (event: PointerEvent<HTMLElement>) => void;
  onPointerUp: (event: PointerEvent<HTMLElement>) => void;
  onPointerCancel: (event: PointerEvent<HTMLElement>) => void;
}

/**
 * Moves a floating window by its title bar: a left press that does not start on a button keeps the
 * pointer's offset from the window's corner; each move of that pointer places the corner under it
 * again; letting go reports the end only when the window moved.
 */
export function useDragMove(
  x: number,
  y: number,
  onMove: (x: number, y: number) => void,
  onEnd?: () => void,
): DragMoveHandlers {
  const drag = useRef<{ pointerId: number; dx: number; dy: number; moved: boolean } | null>(null);
  const finish = (event: PointerEvent<HTMLElement>) => {
    const current = drag.current;
    if (!current || current.pointerId !== event.pointerId) return;
    drag.current = null;
    if (current.moved) onEnd?.();
  };
  return {
    onPointerDown: (event) => {
      if (event.button !== 0 || (event.target as HTMLElement).closest('button')) return;
      event.currentTarget.setPointerCapture(event.pointerId);
      drag.current = { pointerId: event.pointerId, dx: event.clientX - x, dy: event.clientY - y, moved: false };
    },
    onPointerMove: (event) => {
      const current = drag.current;
      if (!current || current.pointerId !== event.pointerId) return;
      current.moved = true;
      onMove(event.clientX - current.dx, event.clientY - current.dy);
    },
    onPointerUp: finish,
    onPointerCancel: finish,
  };
}
