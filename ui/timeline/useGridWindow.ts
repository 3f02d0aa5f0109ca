import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { nextGridWindow, unbuiltWindow, windowWithin, type GridLayout, type GridWindow } from './gridWindow';

/** The window the grid shows, and how to show another. */
interface WindowState {
  current: GridWindow;
  show(next: GridWindow): void;
}

/**
 * Works the window out again from the area's present view. The grid is told only of a window that
 * changed: even an update to the same window would run the grid's render again before React saw that
 * nothing changed, at every scroll step.
 */
function measureWindow(area: HTMLElement, layout: GridLayout, state: WindowState): void {
  const view = { top: area.scrollTop, h: area.clientHeight, left: area.scrollLeft, w: area.clientWidth };
  const next = nextGridWindow(state.current, view, layout);
  if (next === state.current) return;
  state.current = next;
  state.show(next);
}

/**
 * The window of rows and columns the grid builds for the scroll area's view, worked out before the
 * area is first painted, on every resize and on scrolls (at most once per animation frame), and
 * whenever the grid's size (`contentSize`) or shape changes. The grid renders again only when the
 * window changes, which a scroll does once every few rows or columns rather than at every step.
 * While the area is hidden (`enabled` false) nothing is measured and the window is kept, so the
 * grid kept with it is shown again as it was unless the view moved meanwhile.
 */
export function useGridWindow(areaRef: RefObject<HTMLElement | null>, enabled: boolean, contentSize: string, layout: GridLayout): GridWindow {
  // While the area is hidden the window stays as it was: shown again, it is measured before it paints.
  const [gridWindow, setGridWindow] = useState<GridWindow>(unbuiltWindow);
  const [windowState] = useState<WindowState>(() => ({ current: unbuiltWindow, show: setGridWindow }));
  const latestLayout = useRef(layout);
  // A grid that shrinks moves the scroll position back without always telling: measure again, as
  // for every change of the grid's shape.
  const { rowCount, columns, headerHeight, nameWidth, hasBands } = layout;
  useLayoutEffect(() => {
    latestLayout.current = { rowCount, columns, headerHeight, nameWidth, hasBands };
    const area = areaRef.current;
    if (area && enabled) measureWindow(area, latestLayout.current, windowState);
  }, [areaRef, windowState, enabled, contentSize, rowCount, columns, headerHeight, nameWidth, hasBands]);
  useEffect(() => {
    const area = areaRef.current;
    if (!area || !enabled) return;
    let frame = 0;
    const onFrame = () => {
      frame = 0;
      measureWindow(area, latestLayout.current, windowState);
    };
    const schedule = () => {
      if (frame === 0) frame = requestAnimationFrame(onFrame);
    };
    onFrame();
    area.addEventListener('scroll', schedule, { passive: true });
    const observer = new ResizeObserver(schedule);
    observer.observe(area);
    return () => {
      area.removeEventListener('scroll', schedule);
      observer.disconnect();
      cancelAnimationFrame(frame);
    };
  }, [areaRef, windowState, enabled]);
  return windowWithin(gridWindow, rowCount, columns.length);
}
