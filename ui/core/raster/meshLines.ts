import type { Point } from '../document/point';
import { copyPoint, copyPoints } from './copyPoints';
import { lerpPoint } from './planeVector';
import { gridPoints, uniformSplitLines } from './meshGrid';

/** "x" adds or removes a vertical line (a column boundary), "y" a horizontal one (a row boundary). */
export type MeshAxis = 'x' | 'y';

/** A point mesh at rest: source nodes on uniform split lines, destination nodes on top of them. */
export interface RestMesh {
  cols: number;
  rows: number;
  src: Point[];
  dst: Point[];
}

/** A point mesh under edit: its source split lines and its deformed nodes, row-major. */
export interface EditedMesh {
  xs: number[];
  ys: number[];
  dst: Point[];
}

/** New lines closer than this to an existing one would make a sliver cell. */
const minLineGap = 1;

export function gridMesh(width: number, height: number, cols: number, rows: number): RestMesh {
  const src = gridPoints(uniformSplitLines(width, cols), uniformSplitLines(height, rows));
  return { cols, rows, src, dst: copyPoints(src) };
}

/**
 * The mesh with one more split line at the position, or null when the
 * position does not lie strictly inside an interval of the axis's lines at
 * least a pixel from both. The new nodes sit on the deformed cells, the
 * fraction of the way between their neighbours, so the deformation made so
 * far stays as it is.
 */
export function insertMeshLine(
  xs: readonly number[],
  ys: readonly number[],
  points: readonly Point[],
  axis: MeshAxis,
  position: number,
): EditedMesh | null {
  const lines = axis === 'x' ? xs : ys;
  const k = lines.findIndex((line, i) => i + 1 < lines.length && line < position && position < lines[i + 1]);
  if (k < 0 || position - lines[k] < minLineGap || lines[k + 1] - position < minLineGap) return null;
  const f = (position - lines[k]) / (lines[k + 1] - lines[k]);
  const newLines = [...lines.slice(0, k + 1), position, ...lines.slice(k + 1)];
  const across = xs.length;
  const dst: Point[] = [];
  if (axis === 'x') {
    for (let row = 0; row < ys.length; row++) {
      const start = row * across;
      for (let column = 0; column < across; column++) {
        dst.push(copyPoint(points[start + column]));
        if (column === k) dst.push(lerpPoint(points[start + k], points[start + k + 1], f));
      }
    }
    return { xs: newLines, ys: ys.slice(), dst };
  }
  for (let row = 0; row < ys.length; row++) {
    for (let column = 0; column < across; column++) dst.push(copyPoint(points[row * across + column]));
    if (row === k) {
      for (let column = 0; column < across; column++) {
        dst.push(lerpPoint(points[k * across + column], points[(k + 1) * across + column], f));
      }
    }
  }
  return { xs: xs.slice(), ys: newLines, dst };
}

/** The mesh without an interior split line and its nodes; null for the first, the last or no line. */
export function removeMeshLine(
  xs: readonly number[],
  ys: readonly number[],
  points: readonly Point[],
  axis: MeshAxis,
  index: number,
): EditedMesh | null {
  const lines = axis === 'x' ? xs : ys;
  if (!Number.isInteger(index) || index <= 0 || index >= lines.length - 1) return null;
  const across = xs.length;
  const dst = points
    .filter((_, i) => (axis === 'x' ? i % across !== index : Math.floor(i / across) !== index))
    .map(copyPoint);
  const newLines = lines.filter((_, i) => i !== index);
  return axis === 'x' ? { xs: newLines, ys: ys.slice(), dst } : { xs: xs.slice(), ys: newLines, dst };
}
