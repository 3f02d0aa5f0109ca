import type { BezierEdge } from '../document/deformer';
import type { Point } from '../document/point';
import { lerpPoint } from './planeVector';

/** A cubic edge cut in two: the new anchor on the curve and the handles of both halves. */
export interface BezierEdgeSplit {
  mid: Point;
  first: BezierEdge;
  second: BezierEdge;
}

/** De Casteljau's split of the cubic from `start` to `end` at the fraction t; both halves trace the same curve. */
export function splitBezierEdge(start: Point, edge: BezierEdge, end: Point, t: number): BezierEdgeSplit {
  const a = lerpPoint(start, edge.h1, t);
  const b = lerpPoint(edge.h1, edge.h2, t);
  const c = lerpPoint(edge.h2, end, t);
  const d = lerpPoint(a, b, t);
  const e = lerpPoint(b, c, t);
  return { mid: lerpPoint(d, e, t), first: { h1: a, h2: d }, second: { h1: e, h2: c } };
}

/**
 * The inverse of a split at the fraction f: two edges meeting at a dropped
 * anchor, `first` from `start` to it and `second` from it to `end`, joined
 * into the one edge whose split at f would have cut them.
 */
export function joinBezierEdges(
  start: Point,
  first: BezierEdge,
  second: BezierEdge,
  end: Point,
  f: number,
): BezierEdge {
  return {
    h1: { x: start.x + (first.h1.x - start.x) / f, y: start.y + (first.h1.y - start.y) / f },
    h2: { x: end.x + (second.h2.x - end.x) / (1 - f), y: end.y + (second.h2.y - end.y) / (1 - f) },
  };
}
