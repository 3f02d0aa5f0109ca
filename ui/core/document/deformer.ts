import type { Point } from './point';

export type JitterTarget = 'all' | 'noOutline' | 'texture';

/** Deterministic noise that roughens a warp's sampling positions. */
export interface Jitter {
  /** 0..1. */
  strength: number;
  seed: number;
  target: JitterTarget;
  /** 0..8; absent = 2. */
  grain?: number;
}

/** The two inner control points of a cubic Bézier edge. */
export interface BezierEdge {
  h1: Point;
  h2: Point;
}

export interface BezierMesh {
  cols: number;
  rows: number;
  /** (cols + 1) × (rows + 1) anchors, row-major. */
  anchors: Point[];
  /** cols × (rows + 1) horizontal edges. */
  hEdges: BezierEdge[];
  /** (cols + 1) × rows vertical edges. */
  vEdges: BezierEdge[];
  xs?: number[];
  ys?: number[];
}

/** Four corners: top-left, top-right, bottom-right, bottom-left. */
export type Quad = [Point, Point, Point, Point];

export interface PuppetPin {
  src: Point;
  dst: Point;
}

interface JitteredParams {
  jitter?: Jitter;
}

export interface RotateParams extends JitteredParams {
  kind: 'rotate';
  /** Positive turns clockwise on screen, about the canvas centre. */
  degrees: number;
}

export interface MeshParams extends JitteredParams {
  kind: 'mesh';
  cols: number;
  rows: number;
  /** (cols + 1) × (rows + 1) deformed node positions, row-major. */
  points: Point[];
  /** The source grid's split lines. */
  xs?: number[];
  ys?: number[];
}

export interface BezierMeshParams extends JitteredParams {
  kind: 'bezierMesh';
  mesh: BezierMesh;
  /** Sub-steps per cell side; absent = 8. */
  subdiv?: number;
}

export interface PuppetParams extends JitteredParams {
  kind: 'puppet';
  pins: PuppetPin[];
}

export interface FreeTransformParams extends JitteredParams {
  kind: 'freeTransform';
  corners: Quad;
  /** Absent = the canvas rectangle. */
  srcCorners?: Quad;
}

/** The parameters of one warp. */
export type DeformerParams = RotateParams | MeshParams | BezierMeshParams | PuppetParams | FreeTransformParams;

export type DeformerKind = DeformerParams['kind'];

/** A saved warp of the document's deformer library. */
export interface Deformer {
  /** Prefix "deformer"; kept by the document file. */
  id: string;
  name: string;
  params: DeformerParams;
}
