import { useState, type PointerEvent as ReactPointerEvent, type RefObject } from 'react';

/** Keeps a dragged popover at least 8 px inside the window on every side. */
function keptInside(left: number, top: number, box: DOMRect): { left: number; top: number } {
  return {
    left: Math.min(Math.max(left, 8), window.innerWidth - box.width - 8),
    top: Math.min(Math.max(top, 8), window.innerHeight - box.height - 8),
  };
}

/**
 * Moves a floating popover by its head: until the first drag the stylesheet
 * places it, then it sits where the head was dragged, inside the window.
 */
export function useDraggableHead(ref: RefObject<HTMLElement | null>) {
  const [placed, setPlaced] = useState<{ left: number; top: number } | null>(null);
  const headProps = {
    onPointerDown: (event: ReactPointerEvent<HTMLElement>) => {
      if (event.button !== 0 || !ref.current) return;
      const box = ref.current.getBoundingClientRect();
      const grab = { x: event.clientX - box.left, y: event.clientY - box.top };
      const head = event.currentTarget;
      head.setPointerCapture(event.pointerId);
      const move = (moved: PointerEvent) => setPlaced(keptInside(moved.clientX - grab.x, moved.clientY - grab.y, box));
      const end = () => {
        head.removeEventListener('pointermove', move);
        head.removeEventListener('pointerup', end);
      };
      head.addEventListener('pointermove', move);
      head.addEventListener('pointerup', end);
    },
  };
  return { placed, headProps };
}
