import type { BezierEdge } from '../core/document/deformer';
import type { Point } from '../core/document/point';
import { bezierMeshLineSplit } from '../core/raster/bezierMeshLines';
import { lerpPoint } from '../core/raster/planeVector';

/** The edge under the pointer, where along it, and whether Alt is held. */
export interface MeshEdgeHover {
  type: 'h' | 'v';
  index: number;
  t: number;
  alt: boolean;
}

export interface MeshShape {
  cols: number;
  rows: number;
  anchors: readonly Point[];
  hEdges: readonly BezierEdge[] | null;
  vEdges: readonly BezierEdge[] | null;
}

/** One piece of a previewed line: straight, or a cubic through its handles. */
export interface PreviewPiece {
  from: Point;
  to: Point;
  handles: BezierEdge | null;
}

/**
 * The line a click on the hovered edge would add (or, with Alt, remove): a new column through a
 * horizontal edge or a new row through a vertical one at the hovered fraction; with Alt the inner
 * column or row line through the edge. Null when nothing would change shape (an outer line).
 */
export function meshLinePreview(mesh: MeshShape, hover: MeshEdgeHover): PreviewPiece[] | null {
  const { cols, rows, anchors, hEdges, vEdges } = mesh;
  const at = (c: number, r: number) => anchors[r * (cols + 1) + c];
  if (hover.alt) {
    if (hover.type === 'v') {
      const column = hover.index % (cols + 1);
      if (column <= 0 || column >= cols) return null;
      return Array.from({ length: rows }, (_, r) => ({
        from: at(column, r),
        to: at(column, r + 1),
        handles: vEdges?.[r * (cols + 1) + column] ?? null,
      }));
    }
    const row = Math.floor(hover.index / cols);
    if (row <= 0 || row >= rows) return null;
    return Array.from({ length: cols }, (_, c) => ({ from: at(c, row), to: at(c + 1, row), handles: hEdges?.[row * cols + c] ?? null }));
  }
  const axis = hover.type === 'h' ? 'x' : 'y';
  const cell = axis === 'x' ? hover.index % cols : Math.floor(hover.index / (cols + 1));
  if (hEdges && vEdges) {
    const split = bezierMeshLineSplit({ cols, rows, anchors: [...anchors], hEdges: [...hEdges], vEdges: [...vEdges] }, axis, cell, hover.t);
    if (!split) return null;
    return split.edges.map((handles, i) => ({ from: split.mids[i], to: split.mids[i + 1], handles }));
  }
  const points =
    axis === 'x'
      ? Array.from({ length: rows + 1 }, (_, r) => lerpPoint(at(cell, r), at(cell + 1, r), hover.t))
      : Array.from({ length: cols + 1 }, (_, c) => lerpPoint(at(c, cell), at(c, cell + 1), hover.t));
  return points.slice(1).map((to, i) => ({ from: points[i], to, handles: null }));
}
