import { useEffect, useLayoutEffect, useState, type RefObject } from 'react';
import type { Viewport } from './renderedWindow';

const unmeasured: Viewport = { top: 0, h: 0, left: 0, w: 0 };

function sameViewport(a: Viewport, b: Viewport): boolean {
  return a.top === b.top && a.h === b.h && a.left === b.left && a.w === b.w;
}

/**
 * The scroll area's visible rectangle, measured at start, on every resize and on scrolls, at
 * most once per animation frame, so a fast scroll re-renders the grid once per painted frame, and
 * whenever the grid's size (`contentSize`) changes.
 */
export function useGridViewport(areaRef: RefObject<HTMLElement | null>, enabled: boolean, contentSize: string): Viewport {
  const [viewport, setViewport] = useState<Viewport>(unmeasured);
  // A grid that shrinks moves the scroll position back without always telling: measure again.
  useLayoutEffect(() => {
    const area = areaRef.current;
    if (!area || !enabled) return;
    const next = { top: area.scrollTop, h: area.clientHeight, left: area.scrollLeft, w: area.clientWidth };
    setViewport((current) => (sameViewport(current, next) ? current : next));
  }, [areaRef, enabled, contentSize]);
  useEffect(() => {
    const area = areaRef.current;
    if (!area || !enabled) return;
    let frame = 0;
    const measure = () => {
      frame = 0;
      const next = { top: area.scrollTop, h: area.clientHeight, left: area.scrollLeft, w: area.clientWidth };
      setViewport((current) => (sameViewport(current, next) ? current : next));
    };
    const schedule = () => {
      if (frame === 0) frame = requestAnimationFrame(measure);
    };
    measure();
    area.addEventListener('scroll', schedule, { passive: true });
    const observer = new ResizeObserver(schedule);
    observer.observe(area);
    return () => {
      area.removeEventListener('scroll', schedule);
      observer.disconnect();
      cancelAnimationFrame(frame);
    };
  }, [areaRef, enabled]);
  return viewport;
}
