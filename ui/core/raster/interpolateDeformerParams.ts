import type { BezierEdge, BezierMesh, DeformerParams, Jitter, Quad } from '../document/deformer';
import type { Point } from '../document/point';
import { lerpPoint } from './planeVector';

function lerp(from: number, to: number, t: number): number {
  return from + (to - from) * t;
}

function lerpPoints(from: readonly Point[], to: readonly Point[], t: number): Point[] {
  return from.map((point, i) => lerpPoint(point, to[i], t));
}

function lerpEdges(from: readonly BezierEdge[], to: readonly BezierEdge[], t: number): BezierEdge[] {
  return from.map((edge, i) => ({ h1: lerpPoint(edge.h1, to[i].h1, t), h2: lerpPoint(edge.h2, to[i].h2, t) }));
}

function lerpQuad(from: Quad, to: Quad, t: number): Quad {
  return [
    lerpPoint(from[0], to[0], t),
    lerpPoint(from[1], to[1], t),
    lerpPoint(from[2], to[2], t),
    lerpPoint(from[3], to[3], t),
  ];
}

/** Both absent, or of one length with entries within 1e−9. */
function sameSplitLines(a: readonly number[] | undefined, b: readonly number[] | undefined): boolean {
  if (a == null || b == null) return a == null && b == null;
  return a.length === b.length && a.every((value, i) => Math.abs(value - b[i]) <= 1e-9);
}

function isQuad(value: readonly Point[] | undefined): value is Quad {
  return value != null && value.length === 4;
}

function sameBezierStructure(a: BezierMesh, b: BezierMesh): boolean {
  return (
    a.cols === b.cols &&
    a.rows === b.rows &&
    a.anchors.length === b.anchors.length &&
    a.hEdges.length === b.hEdges.length &&
    a.vEdges.length === b.vEdges.length &&
    sameSplitLines(a.xs, b.xs) &&
    sameSplitLines(a.ys, b.ys)
  );
}

/** The pose between the two with the same structure, or null when they differ in kind or structure. */
function interpolatePose(from: DeformerParams, to: DeformerParams, t: number): DeformerParams | null {
  switch (from.kind) {
    case 'rotate':
      return to.kind === 'rotate' ? { kind: 'rotate', degrees: lerp(from.degrees, to.degrees, t) } : null;
    case 'mesh': {
      if (to.kind !== 'mesh' || from.cols !== to.cols || from.rows !== to.rows) return null;
      if (from.points.length !== to.points.length) return null;
      if (!sameSplitLines(from.xs, to.xs) || !sameSplitLines(from.ys, to.ys)) return null;
      const points = lerpPoints(from.points, to.points, t);
      const pose: DeformerParams = { kind: 'mesh', cols: from.cols, rows: from.rows, points };
      if (from.xs) pose.xs = from.xs.slice();
      if (from.ys) pose.ys = from.ys.slice();
      return pose;
    }
    case 'bezierMesh': {
      if (to.kind !== 'bezierMesh' || !sameBezierStructure(from.mesh, to.mesh)) return null;
      const mesh: BezierMesh = {
        cols: from.mesh.cols,
        rows: from.mesh.rows,
        anchors: lerpPoints(from.mesh.anchors, to.mesh.anchors, t),
        hEdges: lerpEdges(from.mesh.hEdges, to.mesh.hEdges, t),
        vEdges: lerpEdges(from.mesh.vEdges, to.mesh.vEdges, t),
      };
      if (from.mesh.xs) mesh.xs = from.mesh.xs.slice();
      if (from.mesh.ys) mesh.ys = from.mesh.ys.slice();
      const pose: DeformerParams = { kind: 'bezierMesh', mesh };
      if (from.subdiv !== undefined) pose.subdiv = from.subdiv;
      return pose;
    }
    case 'puppet':
      if (to.kind !== 'puppet' || from.pins.length !== to.pins.length) return null;
      return {
        kind: 'puppet',
        pins: from.pins.map((pin, i) => ({
          src: lerpPoint(pin.src, to.pins[i].src, t),
          dst: lerpPoint(pin.dst, to.pins[i].dst, t),
        })),
      };
    case 'freeTransform': {
      if (to.kind !== 'freeTransform' || !isQuad(from.corners) || !isQuad(to.corners)) return null;
      const fromSource = from.srcCorners;
      const toSource = to.srcCorners;
      if (fromSource == null && toSource == null) {
        return { kind: 'freeTransform', corners: lerpQuad(from.corners, to.corners, t) };
      }
      if (!isQuad(fromSource) || !isQuad(toSource)) return null;
      return {
        kind: 'freeTransform',
        corners: lerpQuad(from.corners, to.corners, t),
        srcCorners: lerpQuad(fromSource, toSource, t),
      };
    }
  }
}

/**
 * The parameters the fraction t of the way from `from` to `to`; t may lie
 * outside 0..1 (eased progress overshoots). Null when the two cannot be
 * tweened: different kinds, or meshes, pins or corners of another structure.
 * The pose takes `to`'s jitter, else `from`'s.
 */
export function interpolateDeformerParams(from: DeformerParams, to: DeformerParams, t: number): DeformerParams | null {
  const pose = interpolatePose(from, to, t);
  if (!pose) return null;
  const jitter: Jitter | undefined = to.jitter ?? from.jitter;
  if (jitter) pose.jitter = { ...jitter };
  return pose;
}
