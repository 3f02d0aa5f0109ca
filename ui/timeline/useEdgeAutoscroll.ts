import { useEffect, useRef, type RefObject } from 'react';
import { edgeScrollSpeed } from '../editor/timelineScrolling';
import { dragThreshold } from './timelineGeometry';

export interface EdgeAutoscrollOptions {
  active: boolean;
  leftInset: number;
  maxSpeedX: number;
  /** Vertical scrolling too, below the given top inset. */
  vertical?: { topInset: number; maxSpeed: number } | null;
  /** Called after each scroll step that moved, with the last pointer position. */
  onScroll: (clientX: number, clientY: number) => void;
}

/**
 * Scrolls the area while a drag holds the pointer near its edges: faster the nearer the edge, one
 * step per animation frame, stopping when the pointer leaves the edge zones, the area cannot
 * scroll further or the button is released. It arms only after the pointer has moved a little,
 * so a press that starts near an edge does not scroll at once.
 */
export function useEdgeAutoscroll(areaRef: RefObject<HTMLElement | null>, options: EdgeAutoscrollOptions): void {
  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });
  const { active } = options;
  useEffect(() => {
    if (!active) return;
    let start: { x: number; y: number } | null = null;
    let armed = false;
    let pointer = { x: 0, y: 0 };
    let frame = 0;
    const step = () => {
      frame = 0;
      const area = areaRef.current;
      if (!area) return;
      const { leftInset, maxSpeedX, vertical, onScroll } = latest.current;
      const box = area.getBoundingClientRect();
      const innerLeft = box.left + area.clientLeft;
      const innerTop = box.top + area.clientTop;
      const dx = edgeScrollSpeed(pointer.x, innerLeft + leftInset, innerLeft + area.clientWidth, maxSpeedX);
      const dy = vertical
        ? edgeScrollSpeed(pointer.y, innerTop + vertical.topInset, innerTop + area.clientHeight, vertical.maxSpeed)
        : 0;
      if (dx === 0 && dy === 0) return;
      const before = { left: area.scrollLeft, top: area.scrollTop };
      area.scrollLeft += dx;
      area.scrollTop += dy;
      if (area.scrollLeft === before.left && area.scrollTop === before.top) return;
      onScroll(pointer.x, pointer.y);
      frame = requestAnimationFrame(step);
    };
    const onMove = (event: PointerEvent) => {
      pointer = { x: event.clientX, y: event.clientY };
      start ??= pointer;
      if (!armed) {
        const vertical = latest.current.vertical ? Math.abs(pointer.y - start.y) > dragThreshold : false;
        armed = Math.abs(pointer.x - start.x) > dragThreshold || vertical;
      }
      if (armed && frame === 0) frame = requestAnimationFrame(step);
    };
    const stop = () => {
      cancelAnimationFrame(frame);
      frame = 0;
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', stop);
    window.addEventListener('pointercancel', stop);
    return () => {
      stop();
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', stop);
      window.removeEventListener('pointercancel', stop);
    };
  }, [active, areaRef]);
}
