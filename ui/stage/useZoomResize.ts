import { useRef, type PointerEvent } from 'react';
import { zoomForEdgeDrag } from './floatViewGeometry';
import type { ResizeEdge } from './resizeEdges';
import type { ResizeHandleHandlers } from './useBoxResize';

export interface ZoomResizeOptions {
  /** The content's size after rotation, at zoom 1. */
  effW: number;
  effH: number;
  x: number;
  y: number;
  zoom: number;
  minZoom: number;
  maxZoom: number;
  /** How close to a whole zoom the drag snaps to it. */
  detent?: number;
  onZoom: (zoom: number) => void;
  onMove: (x: number, y: number) => void;
  onEnd?: () => void;
}

/**
 * Resizes a window whose size follows its zoom: dragging an edge sets the zoom that puts the edge
 * under the pointer, snapping to whole zooms nearby; west and north edges move the window so that
 * the opposite edge stays still.
 */
export function useZoomResize(options: ZoomResizeOptions): (edge: ResizeEdge) => ResizeHandleHandlers {
  const { effW, effH, x, y, zoom, minZoom, maxZoom, detent = 0.08, onZoom, onMove, onEnd } = options;
  const drag = useRef<{ pointerId: number; edge: ResizeEdge; px: number; py: number; x: number; y: number; zoom: number; moved: boolean } | null>(
    null,
  );
  const finish = (event: PointerEvent<HTMLElement>) => {
    const current = drag.current;
    if (!current || current.pointerId !== event.pointerId) return;
    drag.current = null;
    if (current.moved) onEnd?.();
  };
  return (edge) => ({
    onPointerDown: (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      event.currentTarget.setPointerCapture(event.pointerId);
      drag.current = { pointerId: event.pointerId, edge, px: event.clientX, py: event.clientY, x, y, zoom, moved: false };
    },
    onPointerMove: (event) => {
      const current = drag.current;
      if (!current || current.pointerId !== event.pointerId) return;
      current.moved = true;
      const next = zoomForEdgeDrag({
        edge: current.edge,
        dx: event.clientX - current.px,
        dy: event.clientY - current.py,
        effW,
        effH,
        zoom0: current.zoom,
        minZoom,
        maxZoom,
        detent,
      });
      onZoom(next);
      const west = current.edge.includes('w');
      const north = current.edge.includes('n');
      if (west || north) {
        onMove(
          west ? current.x + (current.zoom - next) * effW : current.x,
          north ? current.y + (current.zoom - next) * effH : current.y,
        );
      }
    },
    onPointerUp: finish,
    onPointerCancel: finish,
  });
}
