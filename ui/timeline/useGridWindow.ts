import { useEffect, useLayoutEffect, useRef, useState, type Dispatch, type RefObject, type SetStateAction } from 'react';
import { nextGridWindow, unbuiltWindow, windowWithin, type GridLayout, type GridWindow } from './gridWindow';

type SetGridWindow = Dispatch<SetStateAction<GridWindow>>;

/** Works the window out again from the area's present view. */
function measureWindow(area: HTMLElement, layout: GridLayout, setWindow: SetGridWindow): void {
  const view = { top: area.scrollTop, h: area.clientHeight, left: area.scrollLeft, w: area.clientWidth };
  setWindow((current) => nextGridWindow(current, view, layout));
}

/**
 * The window of rows and columns the grid builds for the scroll area's view, worked out before the
 * area is first painted, on every resize and on scrolls (at most once per animation frame), and
 * whenever the grid's size (`contentSize`) or shape changes. The grid renders again only when the
 * window changes, which a scroll does once every few rows or columns rather than at every step.
 * While the area is away nothing is built, so showing it again builds its cels once, for where it
 * stands.
 */
export function useGridWindow(areaRef: RefObject<HTMLElement | null>, enabled: boolean, contentSize: string, layout: GridLayout): GridWindow {
  const [gridWindow, setGridWindow] = useState<GridWindow>(unbuiltWindow);
  // The window of an area that went away is dropped as the area goes, before any render shows it again.
  const [builtWhileShown, setBuiltWhileShown] = useState(enabled);
  if (builtWhileShown !== enabled) {
    setBuiltWhileShown(enabled);
    setGridWindow(unbuiltWindow);
  }
  const latestLayout = useRef(layout);
  // A grid that shrinks moves the scroll position back without always telling: measure again, as
  // for every change of the grid's shape.
  const { rowCount, columns, headerHeight, nameWidth, hasBands } = layout;
  useLayoutEffect(() => {
    latestLayout.current = { rowCount, columns, headerHeight, nameWidth, hasBands };
    const area = areaRef.current;
    if (area && enabled) measureWindow(area, latestLayout.current, setGridWindow);
  }, [areaRef, enabled, contentSize, rowCount, columns, headerHeight, nameWidth, hasBands]);
  useEffect(() => {
    const area = areaRef.current;
    if (!area || !enabled) return;
    let frame = 0;
    const onFrame = () => {
      frame = 0;
      measureWindow(area, latestLayout.current, setGridWindow);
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
  }, [areaRef, enabled]);
  return windowWithin(gridWindow, rowCount, columns.length);
}
