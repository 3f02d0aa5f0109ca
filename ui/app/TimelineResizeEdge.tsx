import type { PointerEvent } from 'react';
import { useTimelineFolded, type TimelineFold } from '../timeline/timelineFold';
import styles from './EditorRoot.module.css';

type ResizeHandler = (event: PointerEvent<HTMLElement>) => void;

export interface TimelineResizeEdgeProps {
  fold: TimelineFold;
  label: string;
  hint: string;
  onResizeStart: ResizeHandler;
  onResizeMove: ResizeHandler;
  onResizeEnd: ResizeHandler;
  /** Gives the timeline its automatic height back. */
  onReset(): void;
}

/** The edge above the timeline that drags its height; a folded timeline has none. */
export function TimelineResizeEdge({ fold, label, hint, onResizeStart, onResizeMove, onResizeEnd, onReset }: TimelineResizeEdgeProps) {
  if (useTimelineFolded(fold)) return null;
  return (
    <div
      className={styles.timelineResizer}
      role="separator"
      aria-orientation="horizontal"
      aria-label={label}
      title={hint}
      onPointerDown={onResizeStart}
      onPointerMove={onResizeMove}
      onPointerUp={onResizeEnd}
      onPointerCancel={onResizeEnd}
      onDoubleClick={onReset}
    />
  );
}
