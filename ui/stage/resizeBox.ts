import type { ResizeEdge } from './resizeEdges';

/** A window's box: its top-left corner and its size, in window pixels. */
export interface WindowBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

/**
 * The box after dragging one edge or corner by (dx, dy): east and south edges grow the size, west
 * and north edges grow it the other way and move the corner with them, so the opposite edge stays
 * put; no side gets smaller than `min`.
 */
export function resizeBox(start: WindowBox, edge: ResizeEdge, dx: number, dy: number, min: number): WindowBox {
  const box = { ...start };
  if (edge.includes('e')) box.w = Math.max(min, start.w + dx);
  if (edge.includes('w')) {
    box.w = Math.max(min, start.w - dx);
    box.x = start.x + start.w - box.w;
  }
  if (edge.includes('s')) box.h = Math.max(min, start.h + dy);
  if (edge.includes('n')) {
    box.h = Math.max(min, start.h - dy);
    box.y = start.y + start.h - box.h;
  }
  return box;
}
