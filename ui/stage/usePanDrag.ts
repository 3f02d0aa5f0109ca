import { useState, type PointerEvent } from 'react';
import { usePointerDrag, type PointerDragHandlers } from './usePointerDrag';

export interface PanDragOptions {
  enabled: boolean;
  panX: number;
  panY: number;
  onPan: (x: number, y: number) => void;
  onEnd?: () => void;
}

export interface PanDrag extends PointerDragHandlers {
  onPointerDown: (event: PointerEvent<HTMLElement>) => void;
  /** The current press has moved the content. */
  dragging: boolean;
}

/** Pushes a window's content around by dragging it with the left button, when it can be pushed. */
export function usePanDrag({ enabled, panX, panY, onPan, onEnd }: PanDragOptions): PanDrag {
  const [dragging, setDragging] = useState(false);
  const drag = usePointerDrag<{ panX: number; panY: number }>(
    (start, dx, dy) => {
      setDragging(true);
      onPan(start.panX + dx, start.panY + dy);
    },
    () => onEnd?.(),
  );
  const finish = (event: PointerEvent<HTMLElement>) => {
    setDragging(false);
    drag.onPointerUp(event);
  };
  return {
    onPointerDown: (event) => {
      if (enabled && event.button === 0) drag.begin(event, { panX, panY });
    },
    onPointerMove: drag.onPointerMove,
    onPointerUp: finish,
    onPointerCancel: finish,
    dragging,
  };
}
