import { zoomForEdgeDrag } from './floatViewGeometry';
import type { ResizeEdge } from './resizeEdges';
import type { ResizeHandleHandlers } from './useBoxResize';
import { usePointerDrag } from './usePointerDrag';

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
  const drag = usePointerDrag<{ edge: ResizeEdge; x: number; y: number; zoom: number }>((start, dx, dy) => {
    const next = zoomForEdgeDrag({ edge: start.edge, dx, dy, effW, effH, zoom0: start.zoom, minZoom, maxZoom, detent });
    onZoom(next);
    const west = start.edge.includes('w');
    const north = start.edge.includes('n');
    if (west || north) {
      onMove(west ? start.x + (start.zoom - next) * effW : start.x, north ? start.y + (start.zoom - next) * effH : start.y);
    }
  }, onEnd);
  return (edge) => ({
    onPointerDown: (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      drag.begin(event, { edge, x, y, zoom });
    },
    onPointerMove: drag.onPointerMove,
    onPointerUp: drag.onPointerUp,
    onPointerCancel: drag.onPointerCancel,
  });
}
