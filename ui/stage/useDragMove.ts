import type { PointerEvent } from 'react';
import { usePointerDrag, type PointerDragHandlers } from './usePointerDrag';

/** The pointer handlers of a window's title bar. */
export interface DragMoveHandlers extends PointerDragHandlers {
  onPointerDown: (event: PointerEvent<HTMLElement>) => void;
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
  const drag = usePointerDrag<{ x: number; y: number }>((start, dx, dy) => onMove(start.x + dx, start.y + dy), onEnd);
  return {
    onPointerDown: (event) => {
      if (event.button !== 0 || (event.target as HTMLElement).closest('button')) return;
      drag.begin(event, { x, y });
    },
    onPointerMove: drag.onPointerMove,
    onPointerUp: drag.onPointerUp,
    onPointerCancel: drag.onPointerCancel,
  };
}
