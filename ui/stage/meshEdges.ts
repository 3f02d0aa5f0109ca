import type { BezierEdge } from '../core/document/deformer';
import type { Point } from '../core/document/point';
import { cubicBezierPoint } from '../core/raster/cubicBezierPoint';

/** One edge of a mesh as its overlay draws it: between two anchors, straight or a cubic through its handles. */
export interface MeshEdge {
  type: 'h' | 'v';
  index: number;
  from: Point;
  to: Point;
  handles: BezierEdge | null;
}

/**
 * Every edge of the mesh: horizontal edge r·cols + c joins anchors (c, r) and (c + 1, r), vertical
 * edge r·(cols + 1) + c joins (c, r) and (c, r + 1); anchors are row by row.
 */
export function meshEdges(
  cols: number,
  rows: number,
  anchors: readonly Point[],
  hEdges: readonly BezierEdge[] | null,
  vEdges: readonly BezierEdge[] | null,
): MeshEdge[] {
  const edges: MeshEdge[] = [];
  const at = (c: number, r: number) => anchors[r * (cols + 1) + c];
  for (let r = 0; r <= rows; r++) {
    for (let c = 0; c < cols; c++) {
      const index = r * cols + c;
      edges.push({ type: 'h', index, from: at(c, r), to: at(c + 1, r), handles: hEdges?.[index] ?? null });
    }
  }
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c <= cols; c++) {
      const index = r * (cols + 1) + c;
      edges.push({ type: 'v', index, from: at(c, r), to: at(c, r + 1), handles: vEdges?.[index] ?? null });
    }
  }
  return edges;
}

/** Where along the edge the pointer lies, 0..1: its projection on a straight edge, the nearest of 33 samples on a cubic. */
export function edgeFraction(edge: MeshEdge, pointer: Point): number {
  const { from, to, handles } = edge;
  if (!handles) {
    const dx = to.x - from.x;
    const dy = to.y - from.y;
    const length = dx * dx + dy * dy;
    if (length === 0) return 0.5;
    return Math.min(1, Math.max(0, ((pointer.x - from.x) * dx + (pointer.y - from.y) * dy) / length));
  }
  let best = 0;
  let bestDistance = Infinity;
  for (let s = 0; s <= 32; s++) {
    const point = cubicBezierPoint(from, handles, to, s / 32);
    const distance = (point.x - pointer.x) ** 2 + (point.y - pointer.y) ** 2;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = s / 32;
    }
  }
  return best;
}
