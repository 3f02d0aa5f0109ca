import type { BezierEdge, Quad } from '../document/deformer';
import type { Point } from '../document/point';

export function copyPoint(point: Point): Point {
  return { x: point.x, y: point.y };
}

export function copyPoints(points: readonly Point[]): Point[] {
  return points.map(copyPoint);
}

export function copyEdge(edge: BezierEdge): BezierEdge {
  return { h1: copyPoint(edge.h1), h2: copyPoint(edge.h2) };
}

export function copyQuad(quad: Quad): Quad {
  return [copyPoint(quad[0]), copyPoint(quad[1]), copyPoint(quad[2]), copyPoint(quad[3])];
}
