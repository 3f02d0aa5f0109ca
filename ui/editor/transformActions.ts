import { getCel } from '../core/document/cel';
import type { BezierEdge, BezierMesh, DeformerParams, Jitter, PuppetPin, Quad } from '../core/document/deformer';
import { findLayer } from '../core/document/layerTree';
import { opaqueBounds } from '../core/document/pixelBounds';
import type { Point } from '../core/document/point';
import { unionRect, type Rect } from '../core/document/rect';
import { applyOpsTransaction } from '../core/ops/applyOpsTransaction';
import type { Op } from '../core/ops/op';
import type { OpResult } from '../core/ops/opResult';
import { bezierMeshFromPoints, gridBezierMesh } from '../core/raster/bezierMeshGrid';
import { insertBezierMeshLine, removeBezierMeshLine } from '../core/raster/bezierMeshLines';
import { copyEdge, copyPoints, copyQuad } from '../core/raster/copyPoints';
import { gridPoints, uniformSplitLines } from '../core/raster/meshGrid';
import { insertMeshLine, removeMeshLine, type MeshAxis } from '../core/raster/meshLines';
import { withJitter } from '../core/raster/withJitter';
import { celLocked } from './editRefusals';
import type { EditingContext } from './editingContext';
import { moveTargetLayerIds, visibleImageLayerIds } from './moveTargets';
import {
  emptyWarpHistory,
  pushWarpCheckpoint,
  stepBackWarp,
  stepForwardWarp,
  type TransformSession,
  type TransformTarget,
} from './transformSession';

/** The deformations a transform session edits. */
export type WarpKind = 'freeTransform' | 'puppet' | 'mesh' | 'bezierMesh';

/** The mesh as its overlay draws it: anchors row by row, and the edges' handles of a Bézier mesh. */
export interface MeshData {
  cols: number;
  rows: number;
  anchors: Point[];
  hEdges: BezierEdge[] | null;
  vEdges: BezierEdge[] | null;
}

/** A mesh may be split up to this many columns or rows. */
const maxMeshLines = 32;
/** The columns and rows the mesh divisions stepper offers. */
const maxMeshDivisions = 8;
const bezierSubdivisions = 8;

/** What the transform family reads of the editor besides the editing context. */
export interface TransformHost {
  /** The warp jitter the settings ask for, or null. */
  jitter(): Jitter | null;
  /** The interface's name of a deformation kind, which names saved deformers. */
  kindName(kind: DeformerParams['kind']): string;
}

/** Which edges' handle a drag moves. */
export type MeshEdgeType = 'h' | 'v';

/**
 * Transform sessions: a free transform, puppet pins, a mesh or a Bézier mesh
 * edited over copies of the target cels taken when the session opened. The
 * document is not touched until the commit, which records one step; every
 * edit before it keeps a checkpoint in the session's own history, walked by
 * undo and redo while the session is open.
 */
export class TransformActions {
  constructor(
    private readonly context: EditingContext,
    private readonly host: TransformHost,
  ) {}

  get session(): TransformSession | null {
    return this.context.state.transform;
  }

  /** Opens a session over the layers (else the move targets) at the active frame; false when nothing can be warped. */
  beginTransform(kind: WarpKind, layerIds?: readonly string[]): boolean {
    const { context } = this;
    context.endStroke();
    const document = context.document;
    const frameId = context.activeFrameId;
    const wanted = layerIds ?? moveTargetLayerIds(document, context.selectedLayerIds, context.activeLayerId);
    const refused = wanted.filter((layerId) => celLocked(document, layerId, frameId));
    const tried = wanted.filter((layerId) => !refused.includes(layerId));
    if (refused.length > 0) context.moveFeedback('warpLockedSkipped');
    const maskView = context.selectionMask();
    const mask = maskView?.mask ?? null;
    const { width, height } = document;
    const targets: TransformTarget[] = [];
    let box: Rect | null = null;
    for (const layerId of tried) {
      // A missing cel holds nothing to warp, so there is no need to make one here.
      const cel = getCel(document, layerId, frameId);
      const bounds = cel ? opaqueBounds(cel.pixels, width, height, mask) : null;
      if (!cel || !bounds) continue;
      targets.push({ layerId, source: cel.pixels.slice() });
      box = unionRect(box, bounds);
    }
    if (!box) {
      if (tried.length > 0) {
        const name = tried.length === 1 ? findLayer(document, tried[0])?.name : undefined;
        context.moveFeedback('nothingToWarp', name);
      }
      return false;
    }
    this.open({
      targets,
      frameId,
      params: restParams(kind, box),
      mask,
      maskPoints: maskView?.points ?? null,
      pivot: { x: box.x + box.w / 2, y: box.y + box.h / 2 },
    });
    return true;
  }

  /** A free transform over every visible layer when the move tool moves all layers, else over its usual targets. */
  beginTransformFromMoveFrame(): boolean {
    const { context } = this;
    const all = context.preferences.moveScope === 'all';
    return this.beginTransform('freeTransform', all ? visibleImageLayerIds(context.document) : undefined);
  }

  /** The next continuous change (one drag) keeps a checkpoint first. */
  armWarpCheckpoint(): void {
    this.context.state.warpHistory.armed = true;
  }

  setTransformPivot(x: number, y: number): void {
    const session = this.session;
    if (!session) return;
    this.context.state.transform = { ...session, pivot: { x, y } };
    this.context.notify();
  }

  setTransformCorners(corners: readonly Point[]): void {
    const params = this.session?.params;
    if (params?.kind !== 'freeTransform' || corners.length !== 4) return;
    this.change(false, { ...params, corners: copyQuad(corners as Quad) });
  }

  addPin(x: number, y: number): void {
    const params = this.session?.params;
    if (params?.kind !== 'puppet') return;
    this.change(true, { ...params, pins: [...params.pins, { src: { x, y }, dst: { x, y } }] });
  }

  movePin(index: number, x: number, y: number): void {
    const params = this.session?.params;
    if (params?.kind !== 'puppet' || !params.pins[index]) return;
    const pins = params.pins.map((pin, i): PuppetPin => (i === index ? { src: pin.src, dst: { x, y } } : pin));
    this.change(false, { ...params, pins });
  }

  moveMeshAnchors(moves: readonly { index: number; x: number; y: number }[]): void {
    const params = this.session?.params;
    if (moves.length === 0 || (params?.kind !== 'mesh' && params?.kind !== 'bezierMesh')) return;
    if (params.kind === 'mesh') {
      const points = copyPoints(params.points);
      for (const { index, x, y } of moves) if (points[index]) points[index] = { x, y };
      this.change(false, { ...params, points });
      return;
    }
    const mesh = params.mesh;
    const anchors = copyPoints(mesh.anchors);
    for (const { index, x, y } of moves) if (anchors[index]) anchors[index] = { x, y };
    this.change(false, { ...params, mesh: { ...mesh, anchors } });
  }

  moveMeshHandle(edgeType: MeshEdgeType, edgeIndex: number, which: 'h1' | 'h2', x: number, y: number): void {
    const params = this.session?.params;
    if (params?.kind !== 'bezierMesh') return;
    const key = edgeType === 'h' ? 'hEdges' : 'vEdges';
    const edges = params.mesh[key].map(copyEdge);
    if (!edges[edgeIndex]) return;
    edges[edgeIndex][which] = { x, y };
    this.change(false, { ...params, mesh: { ...params.mesh, [key]: edges } });
  }

  /** New divisions put the mesh back at rest over lines spread evenly across the mesh's extent. */
  setMeshDivisions(cols: number, rows: number): void {
    const params = this.session?.params;
    if (params?.kind !== 'mesh' && params?.kind !== 'bezierMesh') return;
    const wantCols = clampDivisions(cols);
    const wantRows = clampDivisions(rows);
    const lines = this.splitLines(params);
    const current = params.kind === 'mesh' ? params : params.mesh;
    if (wantCols === current.cols && wantRows === current.rows) return;
    const xs = spreadLines(lines.xs, wantCols);
    const ys = spreadLines(lines.ys, wantRows);
    const next: DeformerParams =
      params.kind === 'mesh'
        ? { ...params, cols: wantCols, rows: wantRows, points: gridPoints(xs, ys), xs, ys }
        : { ...params, mesh: { ...gridBezierMesh(xs, ys), xs, ys } };
    this.change(true, next);
  }

  /** On: the mesh becomes a Bézier mesh with straight edges; off: a plain mesh through its anchors. */
  setMeshHandles(on: boolean): void {
    const params = this.session?.params;
    if (on && params?.kind === 'mesh') {
      const { xs, ys } = this.splitLines(params);
      const mesh = bezierMeshFromPoints(params.cols, params.rows, params.points, xs, ys);
      this.change(true, withKeptJitter(params, { kind: 'bezierMesh', mesh, subdiv: bezierSubdivisions }));
    } else if (!on && params?.kind === 'bezierMesh') {
      const { mesh } = params;
      const { xs, ys } = this.splitLines(params);
      const points = copyPoints(mesh.anchors);
      this.change(true, withKeptJitter(params, { kind: 'mesh', cols: mesh.cols, rows: mesh.rows, points, xs, ys }));
    }
  }

  /** Splitting a horizontal edge adds a column through it, a vertical edge a row, at the fraction t. */
  splitMeshEdge(edgeType: MeshEdgeType, index: number, t: number): void {
    const params = this.session?.params;
    if (params?.kind !== 'mesh' && params?.kind !== 'bezierMesh') return;
    const { cols, rows } = params.kind === 'mesh' ? params : params.mesh;
    const axis: MeshAxis = edgeType === 'h' ? 'x' : 'y';
    if ((axis === 'x' ? cols : rows) >= maxMeshLines) return;
    const cell = axis === 'x' ? index % cols : Math.floor(index / (cols + 1));
    if (params.kind === 'bezierMesh') {
      const { width, height } = this.context.document;
      const mesh = insertBezierMeshLine(params.mesh, width, height, axis, cell, t);
      if (mesh) this.change(true, { ...params, mesh });
      return;
    }
    const { xs, ys } = this.splitLines(params);
    const lines = axis === 'x' ? xs : ys;
    const position = lines[cell] + t * (lines[cell + 1] - lines[cell]);
    const edited = insertMeshLine(xs, ys, params.points, axis, position);
    if (!edited) return;
    const { xs: newXs, ys: newYs, dst } = edited;
    this.change(true, { ...params, cols: newXs.length - 1, rows: newYs.length - 1, points: dst, xs: newXs, ys: newYs });
  }

  /** Removes the inner line through the edge: the column line of a vertical edge, the row line of a horizontal one. */
  deleteMeshLine(edgeType: MeshEdgeType, index: number): void {
    const params = this.session?.params;
    if (params?.kind !== 'mesh' && params?.kind !== 'bezierMesh') return;
    const { cols } = params.kind === 'mesh' ? params : params.mesh;
    const axis: MeshAxis = edgeType === 'v' ? 'x' : 'y';
    const line = axis === 'x' ? index % (cols + 1) : Math.floor(index / cols);
    if (params.kind === 'bezierMesh') {
      const { width, height } = this.context.document;
      const mesh = removeBezierMeshLine(params.mesh, width, height, axis, line);
      if (mesh) this.change(true, { ...params, mesh });
      return;
    }
    const { xs, ys } = this.splitLines(params);
    const edited = removeMeshLine(xs, ys, params.points, axis, line);
    if (!edited) return;
    const { xs: newXs, ys: newYs, dst } = edited;
    this.change(true, { ...params, cols: newXs.length - 1, rows: newYs.length - 1, points: dst, xs: newXs, ys: newYs });
  }

  /**
   * Records the session: a pending span is added, an edited span is set, else
   * the deformation lands on every target in one step. An error text keeps the
   * session open so that it can be corrected; null when done.
   */
  commitTransform(): string | null {
    const { context } = this;
    const session = this.session;
    if (!session) return null;
    const params = withJitter(session.params, this.host.jitter());
    if (session.tweenRange) {
      const { fromFrameId, toFrameId } = session.tweenRange;
      const layerId = session.targets[0]?.layerId;
      const result = context.runOp({ op: 'addTweenSpan', layerId, fromFrameId, toFrameId, params });
      if (!result.ok) return result.error;
      this.close();
      context.refresh();
      return null;
    }
    if (session.tweenId !== undefined) {
      context.runOp({ op: 'setTweenSpan', tweenId: session.tweenId, params });
      this.close();
      context.refresh();
      return null;
    }
    context.endStroke();
    const mask = session.maskPoints ? { points: session.maskPoints } : undefined;
    const ops: Op[] = session.targets.map(({ layerId }) => ({
      op: 'applyDeformer',
      layerId,
      frameId: session.frameId,
      params,
      ...(mask ? { mask } : {}),
    }));
    const result = applyOpsTransaction(context.history, ops);
    if (!result.ok) return result.error;
    if (session.mask) context.state.selection = null;
    this.close();
    context.refresh();
    return null;
  }

  cancelTransform(): void {
    if (!this.session) return;
    this.close();
    this.context.notify();
  }

  /** Makes in-between frames from the session's one target toward its pose; the session ends whatever comes back. */
  generateInbetweens(count: number): void {
    const { context } = this;
    const session = this.session;
    if (!session || session.targets.length !== 1) return;
    const result = context.runOp({
      op: 'generateInbetweens',
      layerId: session.targets[0].layerId,
      baseFrameId: session.frameId,
      params: withJitter(session.params, this.host.jitter()),
      count,
      ...(session.maskPoints ? { mask: { points: session.maskPoints } } : {}),
    });
    const frameId = result.ok ? result.frameId : undefined;
    if (typeof frameId === 'string') context.setActiveFrame(frameId);
    if (session.mask) context.state.selection = null;
    this.close();
    context.refresh();
  }

  /** Keeps the session's deformation in the document's library, named after its kind and numbered; null without a session. */
  saveCurrentDeformer(): OpResult | null {
    const { context } = this;
    const session = this.session;
    if (!session) return null;
    const name = `${this.host.kindName(session.params.kind)} ${context.document.deformers.length + 1}`;
    return context.runOp({ op: 'saveDeformer', name, params: withJitter(session.params, this.host.jitter()) });
  }

  /** Undo inside the session: the previous checkpoint, or the session closes when none is left. */
  stepBack(): void {
    const { state } = this.context;
    const session = state.transform;
    if (!session) return;
    const params = stepBackWarp(state.warpHistory, session.params);
    if (params) state.transform = { ...session, params };
    else this.close();
    this.context.notify();
  }

  /** Redo inside the session; false when nothing was undone. */
  stepForward(): boolean {
    const { state } = this.context;
    const session = state.transform;
    if (!session) return false;
    const params = stepForwardWarp(state.warpHistory, session.params);
    if (!params) return false;
    state.transform = { ...session, params };
    this.context.notify();
    return true;
  }

  /** Opens a session with an empty history of its own. */
  open(session: TransformSession): void {
    const { state } = this.context;
    state.warpHistory = emptyWarpHistory();
    state.transform = session;
    this.context.notify();
  }

  close(): void {
    const { state } = this.context;
    state.transform = null;
    state.warpHistory = emptyWarpHistory();
  }

  // ── Derived views ───────────────────────────────────────────────────────

  get transformKind(): DeformerParams['kind'] | null {
    return this.session?.params.kind ?? null;
  }

  get transformCorners(): Quad | null {
    const params = this.session?.params;
    return params?.kind === 'freeTransform' ? params.corners : null;
  }

  get transformSrcCorners(): Quad | null {
    const params = this.session?.params;
    return params?.kind === 'freeTransform' ? (params.srcCorners ?? null) : null;
  }

  get transformPivot(): Point | null {
    return this.session?.pivot ?? null;
  }

  get transformTargetCount(): number {
    return this.session?.targets.length ?? 0;
  }

  get puppetPins(): readonly PuppetPin[] | null {
    const params = this.session?.params;
    return params?.kind === 'puppet' ? params.pins : null;
  }

  get meshData(): MeshData | null {
    const params = this.session?.params;
    if (params?.kind === 'mesh') {
      return { cols: params.cols, rows: params.rows, anchors: params.points, hEdges: null, vEdges: null };
    }
    if (params?.kind !== 'bezierMesh') return null;
    const { cols, rows, anchors, hEdges, vEdges } = params.mesh;
    return { cols, rows, anchors, hEdges, vEdges };
  }

  get transformTweenId(): string | null {
    return this.session?.tweenId ?? null;
  }

  get transformTweenPending(): boolean {
    return this.session?.tweenRange !== undefined;
  }

  // ── Internals ───────────────────────────────────────────────────────────

  /** Replaces the session's parameters, keeping a checkpoint first when forced or armed. */
  private change(forced: boolean, params: DeformerParams): void {
    const { state } = this.context;
    const session = state.transform;
    if (!session) return;
    if (forced || state.warpHistory.armed) pushWarpCheckpoint(state.warpHistory, session.params);
    state.transform = { ...session, params };
    this.context.notify();
  }

  /** The mesh's split lines: its own, else spread evenly over the canvas. */
  private splitLines(params: DeformerParams & { kind: 'mesh' | 'bezierMesh' }): { xs: number[]; ys: number[] } {
    const { width, height } = this.context.document;
    const lines: { cols: number; rows: number; xs?: number[]; ys?: number[] } =
      params.kind === 'mesh' ? params : params.mesh;
    return {
      xs: lines.xs?.slice() ?? uniformSplitLines(width, lines.cols),
      ys: lines.ys?.slice() ?? uniformSplitLines(height, lines.rows),
    };
  }
}

function clampDivisions(value: number): number {
  return Math.min(maxMeshDivisions, Math.max(1, Math.round(value)));
}

/** count + 1 lines spread evenly between the first and last of the given ones. */
function spreadLines(lines: readonly number[], count: number): number[] {
  const first = lines[0];
  const last = lines[lines.length - 1];
  return uniformSplitLines(last - first, count).map((line) => line + first);
}

/** The new parameters with the jitter the old ones carried. */
function withKeptJitter(from: DeformerParams, to: DeformerParams): DeformerParams {
  return from.jitter ? { ...to, jitter: from.jitter } : to;
}

/** The deformation at rest over the box: what a new session starts from. */
export function restParams(kind: WarpKind, box: Rect): DeformerParams {
  const { x, y, w, h } = box;
  switch (kind) {
    case 'freeTransform': {
      const corners: Quad = [
        { x, y },
        { x: x + w, y },
        { x: x + w, y: y + h },
        { x, y: y + h },
      ];
      return { kind, corners, srcCorners: copyQuad(corners) };
    }
    case 'puppet':
      return { kind, pins: [] };
    case 'mesh': {
      const xs = uniformSplitLines(w, 2).map((line) => line + x);
      const ys = uniformSplitLines(h, 2).map((line) => line + y);
      return { kind, cols: 2, rows: 2, points: gridPoints(xs, ys), xs, ys };
    }
    case 'bezierMesh': {
      const xs = uniformSplitLines(w, 2).map((line) => line + x);
      const ys = uniformSplitLines(h, 2).map((line) => line + y);
      const mesh: BezierMesh = { ...gridBezierMesh(xs, ys), xs, ys };
      return { kind, mesh, subdiv: bezierSubdivisions };
    }
  }
}

/** The transform-session actions as the editor offers them. */
export const transformMembers = [
  'beginTransform',
  'beginTransformFromMoveFrame',
  'armWarpCheckpoint',
  'setTransformPivot',
  'setTransformCorners',
  'addPin',
  'movePin',
  'moveMeshAnchors',
  'moveMeshHandle',
  'setMeshDivisions',
  'setMeshHandles',
  'splitMeshEdge',
  'deleteMeshLine',
  'commitTransform',
  'cancelTransform',
  'generateInbetweens',
  'saveCurrentDeformer',
  'transformKind',
  'transformCorners',
  'transformSrcCorners',
  'transformPivot',
  'transformTargetCount',
  'puppetPins',
  'meshData',
  'transformTweenId',
  'transformTweenPending',
] as const satisfies readonly (keyof TransformActions)[];
