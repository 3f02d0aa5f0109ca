import type { BezierEdge, BezierMesh } from '../document/deformer';
import type { Point } from '../document/point';
import { joinBezierEdges, splitBezierEdge } from './bezierEdgeSplit';
import { copyEdge, copyPoint } from './copyPoints';
import { lerpPoint } from './planeVector';
import type { MeshAxis } from './meshLines';
import { uniformSplitLines } from './meshGrid';

/** The halves of one edge that a new line cuts: left or upper first, right or lower second. */
export interface EdgeHalves {
  left: BezierEdge;
  right: BezierEdge;
}

/** The pieces of a new line through one column ("x") or row ("y") of cells. */
export interface BezierMeshLineSplit {
  /** The new anchors, where the line crosses the edges it cuts. */
  mids: Point[];
  /** The line's own edges, one per cell it passes through, from one mid to the next. */
  edges: BezierEdge[];
  /** The halves of every edge the line cuts, in the order of `mids`. */
  splits: EdgeHalves[];
}

/** New lines closer than this to an existing one would make a sliver cell. */
const minLineGap = 1;

function anchorAt(mesh: BezierMesh, column: number, row: number): Point {
  return mesh.anchors[row * (mesh.cols + 1) + column];
}

/** The mesh's source split lines of the axis, uniform over the canvas when it has none. */
function splitLinesOf(mesh: BezierMesh, width: number, height: number, axis: MeshAxis): number[] {
  if (axis === 'x') return mesh.xs ? mesh.xs.slice() : uniformSplitLines(width, mesh.cols);
  return mesh.ys ? mesh.ys.slice() : uniformSplitLines(height, mesh.rows);
}

/**
 * The edge of a new line inside one cell, lying the fraction t of the way
 * from the cell's edge e0 (corners a0 to b0) to its parallel edge e1 (a1 to
 * b1), with end anchors m0 and m1. Its handles blend those of the two edges
 * and follow how far the end anchors bulge from the straight blend, so the
 * new line bends with the cell around it.
 */
function crossEdge(
  e0: BezierEdge,
  e1: BezierEdge,
  corners: { a0: Point; b0: Point; a1: Point; b1: Point },
  m0: Point,
  m1: Point,
  t: number,
): BezierEdge {
  const straight0 = lerpPoint(corners.a0, corners.a1, t);
  const straight1 = lerpPoint(corners.b0, corners.b1, t);
  const d0 = { x: m0.x - straight0.x, y: m0.y - straight0.y };
  const d1 = { x: m1.x - straight1.x, y: m1.y - straight1.y };
  const h1 = lerpPoint(e0.h1, e1.h1, t);
  const h2 = lerpPoint(e0.h2, e1.h2, t);
  return {
    h1: { x: h1.x + (2 * d0.x + d1.x) / 3, y: h1.y + (2 * d0.y + d1.y) / 3 },
    h2: { x: h2.x + (d0.x + 2 * d1.x) / 3, y: h2.y + (d0.y + 2 * d1.y) / 3 },
  };
}

/**
 * A new line through cell column i ("x") or cell row i ("y") at the fraction
 * t across it: where it cuts the edges it crosses, and its own edges. The
 * stage draws it as the ghost of an insertion. Null when i names no cell.
 */
export function bezierMeshLineSplit(
  mesh: BezierMesh,
  axis: MeshAxis,
  i: number,
  t: number,
): BezierMeshLineSplit | null {
  const { cols, rows } = mesh;
  if (!Number.isInteger(i) || i < 0 || i >= (axis === 'x' ? cols : rows)) return null;
  const mids: Point[] = [];
  const splits: EdgeHalves[] = [];
  const edges: BezierEdge[] = [];
  if (axis === 'x') {
    for (let r = 0; r <= rows; r++) {
      const cut = splitBezierEdge(anchorAt(mesh, i, r), mesh.hEdges[r * cols + i], anchorAt(mesh, i + 1, r), t);
      mids.push(cut.mid);
      splits.push({ left: cut.first, right: cut.second });
    }
    for (let r = 0; r < rows; r++) {
      const corners = {
        a0: anchorAt(mesh, i, r),
        b0: anchorAt(mesh, i, r + 1),
        a1: anchorAt(mesh, i + 1, r),
        b1: anchorAt(mesh, i + 1, r + 1),
      };
      const left = mesh.vEdges[r * (cols + 1) + i];
      const right = mesh.vEdges[r * (cols + 1) + i + 1];
      edges.push(crossEdge(left, right, corners, mids[r], mids[r + 1], t));
    }
  } else {
    for (let c = 0; c <= cols; c++) {
      const cut = splitBezierEdge(anchorAt(mesh, c, i), mesh.vEdges[i * (cols + 1) + c], anchorAt(mesh, c, i + 1), t);
      mids.push(cut.mid);
      splits.push({ left: cut.first, right: cut.second });
    }
    for (let c = 0; c < cols; c++) {
      const corners = {
        a0: anchorAt(mesh, c, i),
        b0: anchorAt(mesh, c + 1, i),
        a1: anchorAt(mesh, c, i + 1),
        b1: anchorAt(mesh, c + 1, i + 1),
      };
      const top = mesh.hEdges[i * cols + c];
      const bottom = mesh.hEdges[(i + 1) * cols + c];
      edges.push(crossEdge(top, bottom, corners, mids[c], mids[c + 1], t));
    }
  }
  return { mids, edges, splits };
}

/**
 * The mesh with one more column ("x") or row ("y"): a line through cell i at
 * the fraction t, cutting the curves without changing their shape. Null when
 * i names no cell or the line would lie less than a pixel from the cell's
 * own lines. The result always carries the split lines of the axis.
 */
export function insertBezierMeshLine(
  mesh: BezierMesh,
  width: number,
  height: number,
  axis: MeshAxis,
  i: number,
  t: number,
): BezierMesh | null {
  const lines = splitLinesOf(mesh, width, height, axis);
  const split = bezierMeshLineSplit(mesh, axis, i, t);
  if (!split) return null;
  const position = lines[i] + t * (lines[i + 1] - lines[i]);
  // Written so that a fraction that is not a number is refused too.
  if (!(position - lines[i] >= minLineGap && lines[i + 1] - position >= minLineGap)) return null;
  const newLines = [...lines.slice(0, i + 1), position, ...lines.slice(i + 1)];
  const { cols, rows } = mesh;
  const anchors: Point[] = [];
  const hEdges: BezierEdge[] = [];
  const vEdges: BezierEdge[] = [];
  if (axis === 'x') {
    for (let r = 0; r <= rows; r++) {
      for (let c = 0; c <= cols; c++) {
        anchors.push(copyPoint(anchorAt(mesh, c, r)));
        if (c === i) anchors.push(split.mids[r]);
      }
      for (let c = 0; c < cols; c++) {
        if (c === i) hEdges.push(split.splits[r].left, split.splits[r].right);
        else hEdges.push(copyEdge(mesh.hEdges[r * cols + c]));
      }
    }
    for (let r = 0; r < rows; r++) {
      for (let c = 0; c <= cols; c++) {
        vEdges.push(copyEdge(mesh.vEdges[r * (cols + 1) + c]));
        if (c === i) vEdges.push(split.edges[r]);
      }
    }
    const result: BezierMesh = { cols: cols + 1, rows, anchors, hEdges, vEdges, xs: newLines };
    if (mesh.ys) result.ys = mesh.ys.slice();
    return result;
  }
  for (let r = 0; r <= rows; r++) {
    for (let c = 0; c <= cols; c++) anchors.push(copyPoint(anchorAt(mesh, c, r)));
    if (r === i) anchors.push(...split.mids);
    for (let c = 0; c < cols; c++) hEdges.push(copyEdge(mesh.hEdges[r * cols + c]));
    if (r === i) hEdges.push(...split.edges);
  }
  for (let r = 0; r < rows; r++) {
    if (r === i) {
      vEdges.push(...split.splits.map((halves) => halves.left), ...split.splits.map((halves) => halves.right));
    } else {
      for (let c = 0; c <= cols; c++) vEdges.push(copyEdge(mesh.vEdges[r * (cols + 1) + c]));
    }
  }
  const result: BezierMesh = { cols, rows: rows + 1, anchors, hEdges, vEdges, ys: newLines };
  if (mesh.xs) result.xs = mesh.xs.slice();
  return result;
}

/**
 * The mesh without split line k of the axis: the cells on both sides merge
 * and the edges that met on the line join into the curves that a split
 * would have cut. Null for the first, the last or no line. The result always
 * carries the split lines of the axis.
 */
export function removeBezierMeshLine(
  mesh: BezierMesh,
  width: number,
  height: number,
  axis: MeshAxis,
  k: number,
): BezierMesh | null {
  const lines = splitLinesOf(mesh, width, height, axis);
  if (!Number.isInteger(k) || k <= 0 || k >= lines.length - 1) return null;
  const f = (lines[k] - lines[k - 1]) / (lines[k + 1] - lines[k - 1]);
  const newLines = lines.filter((_, index) => index !== k);
  const { cols, rows } = mesh;
  const anchors: Point[] = [];
  const hEdges: BezierEdge[] = [];
  const vEdges: BezierEdge[] = [];
  if (axis === 'x') {
    for (let r = 0; r <= rows; r++) {
      for (let c = 0; c <= cols; c++) if (c !== k) anchors.push(copyPoint(anchorAt(mesh, c, r)));
      for (let c = 0; c < cols; c++) {
        if (c === k - 1) {
          const first = mesh.hEdges[r * cols + c];
          const second = mesh.hEdges[r * cols + c + 1];
          hEdges.push(joinBezierEdges(anchorAt(mesh, k - 1, r), first, second, anchorAt(mesh, k + 1, r), f));
        } else if (c !== k) {
          hEdges.push(copyEdge(mesh.hEdges[r * cols + c]));
        }
      }
    }
    for (let r = 0; r < rows; r++) {
      for (let c = 0; c <= cols; c++) if (c !== k) vEdges.push(copyEdge(mesh.vEdges[r * (cols + 1) + c]));
    }
    const result: BezierMesh = { cols: cols - 1, rows, anchors, hEdges, vEdges, xs: newLines };
    if (mesh.ys) result.ys = mesh.ys.slice();
    return result;
  }
  for (let r = 0; r <= rows; r++) {
    if (r === k) continue;
    for (let c = 0; c <= cols; c++) anchors.push(copyPoint(anchorAt(mesh, c, r)));
    for (let c = 0; c < cols; c++) hEdges.push(copyEdge(mesh.hEdges[r * cols + c]));
  }
  for (let r = 0; r < rows; r++) {
    if (r === k) continue;
    for (let c = 0; c <= cols; c++) {
      if (r === k - 1) {
        const first = mesh.vEdges[r * (cols + 1) + c];
        const second = mesh.vEdges[(r + 1) * (cols + 1) + c];
        vEdges.push(joinBezierEdges(anchorAt(mesh, c, k - 1), first, second, anchorAt(mesh, c, k + 1), f));
      } else {
        vEdges.push(copyEdge(mesh.vEdges[r * (cols + 1) + c]));
      }
    }
  }
  const result: BezierMesh = { cols, rows: rows - 1, anchors, hEdges, vEdges, ys: newLines };
  if (mesh.xs) result.xs = mesh.xs.slice();
  return result;
}
