import { useRef, type PointerEvent as ReactPointerEvent } from 'react';
import type { CanvasSize } from '../editor/editorSnapshot';
import {
  dragResizeHandle,
  resizeHandleFraction,
  resizeHandles,
  shadedPieces,
  type CanvasResizeDraft,
  type ResizeHandle,
} from './canvasResizeDrag';
import styles from './CanvasResizeOverlay.module.css';

export interface CanvasResizeOverlayProps {
  draft: CanvasResizeDraft;
  canvasSize: CanvasSize;
  pixelSize: number;
  onChange: (draft: CanvasResizeDraft) => void;
}

const handleCursors = new Map<ResizeHandle, string>([
  ['nw', 'nwse-resize'],
  ['n', 'ns-resize'],
  ['ne', 'nesw-resize'],
  ['e', 'ew-resize'],
  ['se', 'nwse-resize'],
  ['s', 'ns-resize'],
  ['sw', 'nesw-resize'],
  ['w', 'ew-resize'],
]);

interface ResizeDragStart {
  pointerId: number;
  handle: ResizeHandle;
  clientX: number;
  clientY: number;
  draft: CanvasResizeDraft;
}

/**
 * The new canvas rectangle over the canvas while a resize waits for Apply: what it cuts away is
 * shaded, and eight handles move its edges by whole cells.
 */
export function CanvasResizeOverlay({ draft, canvasSize, pixelSize, onChange }: CanvasResizeOverlayProps) {
  const drag = useRef<ResizeDragStart | null>(null);
  const P = pixelSize;

  const press = (event: ReactPointerEvent<HTMLElement>, handle: ResizeHandle) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    event.preventDefault();
    event.currentTarget.setPointerCapture(event.pointerId);
    drag.current = { pointerId: event.pointerId, handle, clientX: event.clientX, clientY: event.clientY, draft };
  };
  const move = (event: ReactPointerEvent<HTMLElement>) => {
    const start = drag.current;
    if (!start || start.pointerId !== event.pointerId) return;
    const dx = Math.round((event.clientX - start.clientX) / P);
    const dy = Math.round((event.clientY - start.clientY) / P);
    const next = dragResizeHandle(start.draft, start.handle, dx, dy, event.shiftKey);
    if (next.x0 !== draft.x0 || next.y0 !== draft.y0 || next.x1 !== draft.x1 || next.y1 !== draft.y1) onChange(next);
  };
  const end = () => {
    drag.current = null;
  };
  // Presses on the layer itself are taken so that nothing is drawn underneath meanwhile.
  const swallow = (event: ReactPointerEvent<HTMLElement>) => {
    event.stopPropagation();
    event.preventDefault();
  };

  const frame = { left: draft.x0 * P, top: draft.y0 * P, width: (draft.x1 - draft.x0) * P, height: (draft.y1 - draft.y0) * P };
  return (
    <div className={styles.layer} data-stage-overlay="canvas-resize" onPointerDown={swallow}>
      {shadedPieces(draft, canvasSize.width, canvasSize.height).map((piece, index) => (
        <div
          key={index}
          className={styles.shade}
          style={{ left: piece.x * P, top: piece.y * P, width: piece.w * P, height: piece.h * P }}
        />
      ))}
      <div className={styles.frame} style={frame} />
      {resizeHandles.map((handle) => {
        const { fx, fy } = resizeHandleFraction(handle);
        return (
          <div
            key={handle}
            className={styles.handle}
            data-handle={handle}
            style={{ left: frame.left + fx * frame.width, top: frame.top + fy * frame.height, cursor: handleCursors.get(handle) }}
            onPointerDown={(event) => press(event, handle)}
            onPointerMove={move}
            onPointerUp={end}
            onPointerCancel={end}
          />
        );
      })}
    </div>
  );
}
