import { useRef, type PointerEvent as ReactPointerEvent } from 'react';
import { dragFrameCorner, type FrameCorner, type FrameRect } from './underlayFrameDrag';
import styles from './UnderlayFrame.module.css';

export interface UnderlayFrameProps {
  rect: FrameRect;
  pixelSize: number;
  onRect: (rect: FrameRect) => void;
  onDone: () => void;
}

const corners: readonly { name: FrameCorner; cursor: string; left: number; top: number }[] = [
  { name: 'nw', cursor: 'nwse-resize', left: 0, top: 0 },
  { name: 'ne', cursor: 'nesw-resize', left: 1, top: 0 },
  { name: 'se', cursor: 'nwse-resize', left: 1, top: 1 },
  { name: 'sw', cursor: 'nesw-resize', left: 0, top: 1 },
];

interface FrameDrag {
  pointerId: number;
  corner: FrameCorner | null;
  rect: FrameRect;
  clientX: number;
  clientY: number;
}

/** The reference picture's frame on the canvas: dragging it moves the picture, its corners scale it. */
export function UnderlayFrame({ rect, pixelSize: P, onRect, onDone }: UnderlayFrameProps) {
  const drag = useRef<FrameDrag | null>(null);
  const press = (event: ReactPointerEvent<HTMLElement>, corner: FrameCorner | null) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    event.preventDefault();
    event.currentTarget.setPointerCapture(event.pointerId);
    drag.current = { pointerId: event.pointerId, corner, rect, clientX: event.clientX, clientY: event.clientY };
  };
  const move = (event: ReactPointerEvent<HTMLElement>) => {
    const start = drag.current;
    if (!start || start.pointerId !== event.pointerId) return;
    const a = (event.clientX - start.clientX) / P;
    const b = (event.clientY - start.clientY) / P;
    if (start.corner) onRect(dragFrameCorner(start.rect, start.corner, a, b));
    else onRect({ ...start.rect, x: start.rect.x + a, y: start.rect.y + b });
  };
  const end = () => {
    drag.current = null;
  };
  const box = { left: rect.x * P, top: rect.y * P, width: rect.w * P, height: rect.h * P };
  return (
    <div
      className={styles.shield}
      data-stage-overlay="underlay"
      onPointerDown={(event) => {
        event.stopPropagation();
        event.preventDefault();
      }}
      onDoubleClick={onDone}
      onContextMenu={(event) => event.preventDefault()}
    >
      <div className={styles.frame} style={box} onPointerDown={(event) => press(event, null)} onPointerMove={move} onPointerUp={end} />
      {corners.map(({ name, cursor, left, top }) => (
        <div
          key={name}
          className={styles.corner}
          data-handle={name}
          style={{ left: box.left + left * box.width - (left ? 4 : 6), top: box.top + top * box.height - (top ? 4 : 6), cursor }}
          onPointerDown={(event) => press(event, name)}
          onPointerMove={move}
          onPointerUp={end}
        />
      ))}
    </div>
  );
}
