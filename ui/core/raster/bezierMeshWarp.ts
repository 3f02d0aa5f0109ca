import type { BezierMesh, Jitter } from '../document/deformer';
import type { Point } from '../document/point';
import { cubicBezierPoint } from './cubicBezierPoint';
import { uniformSplitLines } from './meshGrid';
import { warpTriangles, type TrianglePair } from './warpTriangles';
import { bezierSubdivSteps } from './warpWorkLimits';

/**
 * The point at (u, v) of the Coons patch bounded by four cubic edges: the
 * blend of the top and bottom curves plus the blend of the left and right
 * ones, minus the bilinear blend of the corners that both count.
 */
function coonsPoint(
  corners: readonly [Point, Point, Point, Point],
  top: Point,
  bottom: Point,
  left: Point,
  right: Point,
  u: number,
  v: number,
): Point {
  const [p00, p10, p01, p11] = corners;
  const w00 = (1 - u) * (1 - v);
  const w10 = u * (1 - v);
  const w01 = (1 - u) * v;
  const w11 = u * v;
  return {
    x:
      (1 - v) * top.x + v * bottom.x + (1 - u) * left.x + u * right.x -
      (w00 * p00.x + w10 * p10.x + w01 * p01.x + w11 * p11.x),
    y:
      (1 - v) * top.y + v * bottom.y + (1 - u) * left.y + u * right.y -
      (w00 * p00.y + w10 * p10.y + w01 * p01.y + w11 * p11.y),
  };
}

/**
 * The picture bent by a Bézier mesh. Each cell is a Coons patch over its four
 * curved edges, sampled on an (n + 1) × (n + 1) lattice (n the sub-step
 * count, bounded) and drawn as 2n² triangles from the matching lattice of its
 * rest rectangle. A mesh at rest reproduces the picture exactly.
 */
export function bezierMeshWarp(
  pixels: Uint8Array,
  width: number,
  height: number,
  mesh: BezierMesh,
  subdiv: number | undefined,
  jitter?: Jitter | null,
): Uint8Array {
  const { cols, rows, anchors, hEdges, vEdges } = mesh;
  const n = bezierSubdivSteps(subdiv, cols * rows);
  const xs = mesh.xs ?? uniformSplitLines(width, cols);
  const ys = mesh.ys ?? uniformSplitLines(height, rows);
  const stride = cols + 1;
  const side = n + 1;
  const pairs: TrianglePair[] = [];
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c < cols; c++) {
      const p00 = anchors[r * stride + c];
      const p10 = anchors[r * stride + c + 1];
      const p01 = anchors[(r + 1) * stride + c];
      const p11 = anchors[(r + 1) * stride + c + 1];
      const topEdge = hEdges[r * cols + c];
      const bottomEdge = hEdges[(r + 1) * cols + c];
      const leftEdge = vEdges[r * stride + c];
      const rightEdge = vEdges[r * stride + c + 1];
      const corners = [p00, p10, p01, p11] as const;
      const sources: Point[] = [];
      const destinations: Point[] = [];
      for (let j = 0; j <= n; j++) {
        const v = j / n;
        const left = cubicBezierPoint(p00, leftEdge, p01, v);
        const right = cubicBezierPoint(p10, rightEdge, p11, v);
        for (let i = 0; i <= n; i++) {
          const u = i / n;
          const top = cubicBezierPoint(p00, topEdge, p10, u);
          const bottom = cubicBezierPoint(p01, bottomEdge, p11, u);
          destinations.push(coonsPoint(corners, top, bottom, left, right, u, v));
          sources.push({ x: xs[c] + u * (xs[c + 1] - xs[c]), y: ys[r] + v * (ys[r + 1] - ys[r]) });
        }
      }
      for (let j = 0; j < n; j++) {
        for (let i = 0; i < n; i++) {
          const a = j * side + i;
          const b = a + 1;
          const d = a + side;
          const e = d + 1;
          const [sa, sb, sd, se] = [sources[a], sources[b], sources[d], sources[e]];
          const [da, db, dd, de] = [destinations[a], destinations[b], destinations[d], destinations[e]];
          pairs.push({ s0: sa, s1: sb, s2: se, d0: da, d1: db, d2: de });
          pairs.push({ s0: sa, s1: se, s2: sd, d0: da, d1: de, d2: dd });
        }
      }
    }
  }
  return warpTriangles(pixels, width, height, pairs, width, height, jitter);
}
