import type { BezierEdge, BezierMesh } from '../document/deformer';
import type { Point } from '../document/point';
import { gridPoints } from './meshGrid';

/** A straight cubic edge: its handles at one and two thirds of the way. */
function straightEdge(from: Point, to: Point): BezierEdge {
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  return {
    h1: { x: from.x + dx / 3, y: from.y + dy / 3 },
    h2: { x: from.x + (2 * dx) / 3, y: from.y + (2 * dy) / 3 },
  };
}

/** A Bézier mesh through the anchors (row-major) with every edge straight. */
export function bezierMeshFromPoints(
  cols: number,
  rows: number,
  anchors: readonly Point[],
  xs?: readonly number[] | null,
  ys?: readonly number[] | null,
): BezierMesh {
  const stride = cols + 1;
  const hEdges: BezierEdge[] = [];
  for (let r = 0; r <= rows; r++) {
    for (let c = 0; c < cols; c++) hEdges.push(straightEdge(anchors[r * stride + c], anchors[r * stride + c + 1]));
  }
  const vEdges: BezierEdge[] = [];
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c <= cols; c++) vEdges.push(straightEdge(anchors[r * stride + c], anchors[(r + 1) * stride + c]));
  }
  const mesh: BezierMesh = { cols, rows, anchors: anchors.map((p) => ({ x: p.x, y: p.y })), hEdges, vEdges };
  if (xs) mesh.xs = xs.slice();
  if (ys) mesh.ys = ys.slice();
  return mesh;
}

/** A Bézier mesh at rest over the split lines, without the lines attached. */
export function gridBezierMesh(xs: readonly number[], ys: readonly number[]): BezierMesh {
  return bezierMeshFromPoints(xs.length - 1, ys.length - 1, gridPoints(xs, ys));
}
