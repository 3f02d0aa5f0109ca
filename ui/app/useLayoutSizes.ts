import { useRef, useState, type PointerEvent as ReactPointerEvent, type RefObject } from 'react';
import { defaultPanelWidth } from './rootLayout';
import { panelWidthAt, timelineHeightAt } from './layoutSizes';

type ResizeHandler = (event: ReactPointerEvent<HTMLElement>) => void;

export interface LayoutSizes {
  panelsWidth: number;
  handleResizeStart: ResizeHandler;
  handleResizeMove: ResizeHandler;
  handleResizeEnd: ResizeHandler;
  /** null: the timeline sizes itself. */
  timelineHeight: number | null;
  setTimelineHeight: (height: number | null) => void;
  handleHResizeStart: ResizeHandler;
  handleHResizeMove: ResizeHandler;
  handleHResizeEnd: ResizeHandler;
}

/** One resizer's drag: the pointer is captured on press and released on release. */
function useCapturedDrag(onMove: (event: ReactPointerEvent<HTMLElement>) => void) {
  const dragging = useRef(false);
  const start: ResizeHandler = (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture(event.pointerId);
    dragging.current = true;
  };
  const move: ResizeHandler = (event) => {
    if (dragging.current) onMove(event);
  };
  const end: ResizeHandler = (event) => {
    dragging.current = false;
    if (event.currentTarget.hasPointerCapture(event.pointerId)) event.currentTarget.releasePointerCapture(event.pointerId);
  };
  return [start, move, end] as const;
}

/** The sizes of the panel column and the timeline, and the drags of their resizers (the dock keeps its own height). */
export function useLayoutSizes(stageRef: RefObject<HTMLElement | null>): LayoutSizes {
  const [panelsWidth, setPanelsWidth] = useState(defaultPanelWidth);
  const [timelineHeight, setTimelineHeight] = useState<number | null>(null);

  const [handleResizeStart, handleResizeMove, handleResizeEnd] = useCapturedDrag((event) =>
    setPanelsWidth(panelWidthAt(window.innerWidth, event.clientX)),
  );
  // A folded timeline shows no edge to drag.
  const [handleHResizeStart, handleHResizeMove, handleHResizeEnd] = useCapturedDrag((event) => {
    const stageTop = stageRef.current?.getBoundingClientRect().top ?? 0;
    setTimelineHeight(timelineHeightAt(window.innerHeight, event.clientY, stageTop));
  });

  return {
    panelsWidth,
    handleResizeStart,
    handleResizeMove,
    handleResizeEnd,
    timelineHeight,
    setTimelineHeight,
    handleHResizeStart,
    handleHResizeMove,
    handleHResizeEnd,
  };
}
