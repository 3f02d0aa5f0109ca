import { useCallback, useEffect, useRef, useState } from 'react';
import { defaultDockHeight, draggedDockHeight, expandedDockHeight } from './dockHeight';

/**
 * The dock's height under the panel stack: dragged by its top edge, reset by its double-click, and
 * grown for panels that need room. `panelStackRef` is the stack above the dock, which gives way.
 */
export function useDockHeight() {
  const [dockHeight, setDockHeight] = useState(defaultDockHeight);
  const panelStackRef = useRef<HTMLDivElement>(null);
  const drag = useRef<{ startHeight: number; stackHeight: number } | null>(null);
  const stackHeight = () => panelStackRef.current?.getBoundingClientRect().height ?? 0;

  const latestHeight = useRef(dockHeight);
  useEffect(() => {
    latestHeight.current = dockHeight;
  }, [dockHeight]);

  const startDockResize = useCallback(() => {
    drag.current = { startHeight: latestHeight.current, stackHeight: stackHeight() };
  }, []);
  const moveDockResize = useCallback((pointerY: number) => {
    const start = drag.current;
    if (start) setDockHeight(draggedDockHeight(start.startHeight, start.stackHeight, pointerY, window.innerHeight));
  }, []);
  const endDockResize = useCallback(() => {
    drag.current = null;
  }, []);
  const resetDockHeight = useCallback(() => setDockHeight(defaultDockHeight), []);
  const expandDock = useCallback((want: number) => {
    setDockHeight((height) => expandedDockHeight(height, want, stackHeight()));
  }, []);

  return { dockHeight, panelStackRef, startDockResize, moveDockResize, endDockResize, resetDockHeight, expandDock };
}
