import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { useUiText } from '../editor/uiLanguage';
import styles from './OpacityBadge.module.css';
import { draggedOpacity, opacityDragThreshold } from './opacityGestures';
import { OpacityPopup } from './OpacityPopup';

export interface OpacityBadgeProps {
  /** The layer's current opacity, 0.1 to 1. */
  opacity: number;
  onSetOpacity: (value: number) => void;
}

interface OpacityDrag {
  startX: number;
  startValue: number;
  moved: boolean;
}

/**
 * A layer's opacity as a small percentage badge: dragging it sideways sets
 * the opacity one percent per pixel; a press that never moves opens the
 * opacity popup where it was let go. Its presses never reach the row.
 */
export function OpacityBadge({ opacity, onSetOpacity }: OpacityBadgeProps) {
  const text = useUiText();
  const percent = Math.round(opacity * 100);
  const [popupAt, setPopupAt] = useState<{ x: number; y: number } | null>(null);
  const drag = useRef<OpacityDrag | null>(null);
  const latestSet = useRef(onSetOpacity);
  useEffect(() => {
    latestSet.current = onSetOpacity;
  });
  const stopWindowDrag = useRef<(() => void) | null>(null);
  useEffect(() => () => stopWindowDrag.current?.(), []);

  const press = (event: ReactPointerEvent<HTMLElement>) => {
    event.stopPropagation();
    if (event.button !== 0) return;
    event.preventDefault();
    drag.current = { startX: event.clientX, startValue: opacity, moved: false };
    const move = (moved: PointerEvent) => {
      const current = drag.current;
      if (!current) return;
      const travel = moved.clientX - current.startX;
      if (!current.moved && Math.abs(travel) < opacityDragThreshold) return;
      current.moved = true;
      latestSet.current(draggedOpacity(current.startValue, travel));
    };
    const release = (released: PointerEvent) => {
      const current = drag.current;
      stop();
      if (current && !current.moved) setPopupAt({ x: released.clientX, y: released.clientY });
    };
    const stop = () => {
      drag.current = null;
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', release);
      stopWindowDrag.current = null;
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', release);
    stopWindowDrag.current = stop;
  };

  return (
    <>
      <span
        className={styles.badge}
        role="slider"
        aria-label={text['timeline.layerOpacity']}
        aria-valuemin={10}
        aria-valuemax={100}
        aria-valuenow={percent}
        title={text['timeline.layerOpacityHint'](percent)}
        data-opacity-badge=""
        onPointerDown={press}
        onClick={(event) => event.stopPropagation()}
        onDoubleClick={(event) => event.stopPropagation()}
      >
        {percent}
      </span>
      {popupAt && (
        <OpacityPopup x={popupAt.x} y={popupAt.y} opacity={opacity} onSetOpacity={onSetOpacity} onClose={() => setPopupAt(null)} />
      )}
    </>
  );
}
