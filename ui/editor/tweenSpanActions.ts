import { getCel } from '../core/document/cel';
import { cloneJson } from '../core/document/cloneJson';
import type { DeformerParams } from '../core/document/deformer';
import type { Easing } from '../core/document/tweenSpan';
import type { OpResult } from '../core/ops/opResult';
import { gridMesh } from '../core/raster/meshLines';
import { withJitter } from '../core/raster/withJitter';
import type { EditingContext } from './editingContext';
import type { PathWaveSessions } from './pathWaveSessions';
import type { TransformActions, TransformHost } from './transformActions';

/** The kinds a keyframed range can start with. */
export type TweenPoseKind = 'freeTransform' | 'puppet' | 'mesh';

/** What the tween family reads of the editor besides the sessions. */
export interface TweenHost extends TransformHost {
  /** The interface's text for a missing transform session, in the current language. */
  noSessionText(): string;
}

/**
 * Tween spans and saved deformers as the timeline and the deformer panel
 * edit them: spans made from a transform session or keyframed, opened again
 * into the session of their kind, baked and eased; deformers saved, edited,
 * applied, copied, renamed and deleted.
 */
export class TweenSpanActions {
  constructor(
    private readonly context: EditingContext,
    private readonly transforms: TransformActions,
    private readonly paths: PathWaveSessions,
    private readonly host: TweenHost,
  ) {}

  /** Turns the open transform into a span from the first to the last frame; an error text when it cannot. */
  createTweenSpan(layerId: string, fromFrameId: string, toFrameId: string): string | null {
    const session = this.transforms.session;
    if (!session) return this.host.noSessionText();
    const params = withJitter(session.params, this.host.jitter());
    const result = this.context.runOp({ op: 'addTweenSpan', layerId, fromFrameId, toFrameId, params });
    if (!result.ok) return result.error;
    if (session.mask) this.context.state.selection = null;
    this.transforms.close();
    this.context.refresh();
    return null;
  }

  /** A transform session on the end frame over the start frame's cel, whose commit adds the span. */
  beginTweenSpanSession(layerId: string, fromFrameId: string, toFrameId: string, kind: TweenPoseKind): void {
    const { context } = this;
    const { width, height } = context.document;
    const start = getCel(context.document, layerId, fromFrameId);
    context.setActiveLayer(layerId);
    context.setActiveFrame(toFrameId);
    this.transforms.open({
      targets: [{ layerId, source: start ? start.pixels.slice() : new Uint8Array(width * height) }],
      frameId: toFrameId,
      params: canvasPose(kind, width, height),
      mask: null,
      maskPoints: null,
      pivot: { x: width / 2, y: height / 2 },
      tweenRange: { fromFrameId, toFrameId },
    });
  }

  /** Opens the span in the session of its kind; false when it cannot be edited that way. */
  openTweenSpan(tweenId: string): boolean {
    const { context } = this;
    const document = context.document;
    const span = document.tweens.find((tween) => tween.id === tweenId);
    if (!span) return false;
    const from = document.frames.findIndex((frame) => frame.id === span.fromFrameId);
    const to = document.frames.findIndex((frame) => frame.id === span.toFrameId);
    if (from < 0 || to < 0 || from === to) return false;
    const first = document.frames[Math.min(from, to)].id;
    const last = document.frames[Math.max(from, to)].id;
    const steps = Math.abs(to - from);
    const base = { layerId: span.layerId, fromFrameId: first, toFrameId: last, steps, easing: span.easing, tweenId };
    if (span.wave) {
      this.paths.waveSession = { ...base, wave: { ...span.wave } };
    } else if (span.path) {
      const { points, smooth, closed } = span.path;
      this.paths.pathSession = { ...base, points: points.map((p) => ({ x: p.x, y: p.y })), smooth, closed };
    } else {
      if (!span.params || span.params.kind === 'rotate') return false;
      const start = getCel(document, span.layerId, first);
      this.transforms.open({
        targets: [{ layerId: span.layerId, source: start ? start.pixels.slice() : new Uint8Array(document.width * document.height) }],
        frameId: last,
        params: cloneJson(span.params),
        mask: null,
        maskPoints: null,
        pivot: { x: document.width / 2, y: document.height / 2 },
        tweenId,
      });
    }
    context.setActiveLayer(span.layerId);
    context.setActiveFrame(span.params ? last : first);
    context.notify();
    return true;
  }

  bakeTweenSpan(tweenId: string): OpResult {
    return this.context.runOp({ op: 'bakeTweenSpan', tweenId });
  }

  setTweenEasing(tweenId: string, easing: Easing): OpResult {
    return this.context.runOp({ op: 'setTweenSpan', tweenId, easing });
  }

  /** A transform session over the active cel with the deformer's parameters; false for a missing or rotate deformer. */
  editDeformer(deformerId: string): boolean {
    const { context } = this;
    const document = context.document;
    const deformer = document.deformers.find((entry) => entry.id === deformerId);
    if (!deformer || deformer.params.kind === 'rotate') return false;
    const cel = getCel(document, context.activeLayerId, context.activeFrameId);
    const maskView = context.selectionMask();
    this.transforms.open({
      targets: [
        { layerId: context.activeLayerId, source: cel ? cel.pixels.slice() : new Uint8Array(document.width * document.height) },
      ],
      frameId: context.activeFrameId,
      params: cloneJson(deformer.params),
      mask: maskView?.mask ?? null,
      maskPoints: maskView?.points ?? null,
      pivot: { x: document.width / 2, y: document.height / 2 },
    });
    return true;
  }

  applyDeformerToLayer(deformerId: string): OpResult {
    const { context } = this;
    return context.runOp({ op: 'applyDeformer', layerId: context.activeLayerId, frameId: context.activeFrameId, deformerId });
  }

  duplicateDeformer(deformerId: string): OpResult {
    return this.context.runOp({ op: 'duplicateDeformer', deformerId });
  }

  renameDeformer(deformerId: string, name: string): OpResult {
    return this.context.runOp({ op: 'renameDeformer', deformerId, name });
  }

  deleteDeformer(deformerId: string): OpResult {
    return this.context.runOp({ op: 'deleteDeformer', deformerId });
  }
}

/** The pose a keyframed range starts from: the whole canvas at rest. */
function canvasPose(kind: TweenPoseKind, width: number, height: number): DeformerParams {
  if (kind === 'freeTransform') {
    return {
      kind,
      corners: [
        { x: 0, y: 0 },
        { x: width, y: 0 },
        { x: width, y: height },
        { x: 0, y: height },
      ],
    };
  }
  if (kind === 'puppet') return { kind, pins: [] };
  const mesh = gridMesh(width, height, 2, 2);
  return { kind: 'mesh', cols: mesh.cols, rows: mesh.rows, points: mesh.dst };
}

/** The tween-span and saved-deformer actions as the editor offers them (the editor opens a span itself, to start its wave preview). */
export const tweenSpanMembers = [
  'createTweenSpan',
  'beginTweenSpanSession',
  'bakeTweenSpan',
  'setTweenEasing',
  'editDeformer',
  'applyDeformerToLayer',
  'duplicateDeformer',
  'renameDeformer',
  'deleteDeformer',
] as const satisfies readonly (keyof TweenSpanActions)[];
