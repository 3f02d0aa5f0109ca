import { getCel } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { findLayer } from '../core/document/layerTree';
import { opaqueBounds } from '../core/document/pixelBounds';
import type { Point } from '../core/document/point';
import type { Easing, TweenWave } from '../core/document/tweenSpan';
import type { EditingContext } from './editingContext';

/** A path tween being drawn: the waypoints a layer's content follows from the start frame to the end frame. */
export interface PathSession {
  layerId: string;
  fromFrameId: string;
  toFrameId: string;
  /** Frames from the start frame to the end frame. */
  steps: number;
  points: Point[];
  smooth: boolean;
  closed: boolean;
  easing: Easing;
  tweenId?: string;
  /** The part layer whose placement path is edited. */
  placementLayerId?: string;
}

/** A wave tween being tuned. */
export interface WaveSession {
  layerId: string;
  fromFrameId: string;
  toFrameId: string;
  steps: number;
  wave: TweenWave;
  easing: Easing;
  tweenId?: string;
}

/** A change of the wave; an anchor key present but undefined removes the anchor. */
export type WavePatch = Partial<TweenWave>;

/** The two frames in document order with the steps between them; null when one is missing or both are the same. */
function frameSpan(document: Document, a: string, b: string): { first: string; last: string; steps: number } | null {
  const i = document.frames.findIndex((frame) => frame.id === a);
  const j = document.frames.findIndex((frame) => frame.id === b);
  if (i < 0 || j < 0 || i === j) return null;
  return i < j ? { first: a, last: b, steps: j - i } : { first: b, last: a, steps: i - j };
}

/**
 * Path and wave tween sessions: their points or wave are edited here and
 * recorded as one op on apply. They live until applied or cancelled, across
 * tab switches too.
 */
export class PathWaveSessions {
  pathSession: PathSession | null = null;
  waveSession: WaveSession | null = null;

  constructor(private readonly context: EditingContext) {}

  /** A path from the start cel's content centre; false when a frame is missing, both are one, or the start cel is empty. */
  beginTweenPathSession(layerId: string, fromFrameId: string, toFrameId: string): boolean {
    const { context } = this;
    const document = context.document;
    const span = frameSpan(document, fromFrameId, toFrameId);
    if (!span) return false;
    const cel = getCel(document, layerId, span.first);
    const bounds = cel && opaqueBounds(cel.pixels, document.width, document.height);
    if (!bounds) return false;
    context.setActiveLayer(layerId);
    context.setActiveFrame(span.first);
    const centre = {
      x: Math.round((2 * bounds.x + bounds.w) / 2),
      y: Math.round((2 * bounds.y + bounds.h) / 2),
    };
    this.pathSession = {
      layerId,
      fromFrameId: span.first,
      toFrameId: span.last,
      steps: span.steps,
      points: [centre],
      smooth: true,
      closed: false,
      easing: 'linear',
    };
    context.notify();
    return true;
  }

  /** The path of a part layer's placement; false unless the placement, its part and two distinct end frames exist. */
  beginPlacementPathSession(layerId: string): boolean {
    const { context } = this;
    const document = context.document;
    const placement = findLayer(document, layerId)?.placement;
    const part = placement && document.clips.find((clip) => clip.id === placement.clipId);
    const span = placement && frameSpan(document, placement.fromFrameId, placement.toFrameId);
    if (!placement || !part || !span) return false;
    context.setActiveLayer(layerId);
    context.setActiveFrame(span.first);
    const { path } = placement;
    const start = { x: Math.round(placement.x + part.width / 2), y: Math.round(placement.y + part.height / 2) };
    this.pathSession = {
      layerId,
      fromFrameId: span.first,
      toFrameId: span.last,
      steps: span.steps,
      points: path ? path.points.map((p) => ({ x: p.x, y: p.y })) : [start],
      smooth: path?.smooth ?? true,
      closed: path?.closed ?? false,
      easing: placement.easing,
      placementLayerId: layerId,
    };
    context.notify();
    return true;
  }

  addPathPoint(point: Point): void {
    this.changePath((session) => ({ points: [...session.points, { x: point.x, y: point.y }] }));
  }

  movePathPoint(index: number, point: Point): void {
    this.changePath((session) =>
      session.points[index] ? { points: session.points.map((p, i) => (i === index ? { x: point.x, y: point.y } : p)) } : {},
    );
  }

  removeLastPathPoint(): void {
    this.changePath((session) => ({ points: session.points.slice(0, -1) }));
  }

  setPathSmooth(smooth: boolean): void {
    this.changePath(() => ({ smooth }));
  }

  setPathClosed(closed: boolean): void {
    this.changePath(() => ({ closed }));
  }

  /** Records the path as one op; an error text keeps the session open. */
  applyPathSession(): string | null {
    const session = this.pathSession;
    if (!session) return null;
    const path = { points: session.points, smooth: session.smooth, closed: session.closed };
    const op = session.placementLayerId
      ? { op: 'setPlacement', layerId: session.placementLayerId, path }
      : session.tweenId !== undefined
        ? { op: 'setTweenSpan', tweenId: session.tweenId, path }
        : {
            op: 'addTweenSpan',
            layerId: session.layerId,
            fromFrameId: session.fromFrameId,
            toFrameId: session.toFrameId,
            path,
            easing: session.easing,
          };
    const result = this.context.runOp(op);
    if (!result.ok) return result.error;
    this.pathSession = null;
    this.context.notify();
    return null;
  }

  cancelPathSession(): void {
    if (!this.pathSession) return;
    this.pathSession = null;
    this.context.notify();
  }

  /** A wave over the span; false when a frame is missing, both are one, or the start cel is missing or empty. */
  beginTweenWaveSession(layerId: string, fromFrameId: string, toFrameId: string): boolean {
    const { context } = this;
    const document = context.document;
    const span = frameSpan(document, fromFrameId, toFrameId);
    if (!span) return false;
    const cel = getCel(document, layerId, span.first);
    if (!cel || !opaqueBounds(cel.pixels, document.width, document.height)) return false;
    context.setActiveLayer(layerId);
    context.setActiveFrame(span.first);
    const wavelength = Math.min(512, Math.max(2, document.height));
    this.waveSession = {
      layerId,
      fromFrameId: span.first,
      toFrameId: span.last,
      steps: span.steps,
      wave: { axis: 'x', amplitude: 2, wavelength, cycles: 1 },
      easing: 'linear',
    };
    context.notify();
    return true;
  }

  updateWaveSession(patch: WavePatch): void {
    const session = this.waveSession;
    if (!session) return;
    const wave = { ...session.wave, ...patch };
    if ('anchor' in patch && patch.anchor === undefined) delete wave.anchor;
    this.waveSession = { ...session, wave };
    this.context.notify();
  }

  /** Records the wave as one op; an error text keeps the session open. */
  applyWaveSession(): string | null {
    const session = this.waveSession;
    if (!session) return null;
    const op =
      session.tweenId !== undefined
        ? { op: 'setTweenSpan', tweenId: session.tweenId, wave: session.wave }
        : {
            op: 'addTweenSpan',
            layerId: session.layerId,
            fromFrameId: session.fromFrameId,
            toFrameId: session.toFrameId,
            wave: session.wave,
            easing: session.easing,
          };
    const result = this.context.runOp(op);
    if (!result.ok) return result.error;
    this.waveSession = null;
    this.context.notify();
    return null;
  }

  cancelWaveSession(): void {
    if (!this.waveSession) return;
    this.waveSession = null;
    this.context.notify();
  }

  private changePath(change: (session: PathSession) => Partial<PathSession>): void {
    const session = this.pathSession;
    if (!session) return;
    this.pathSession = { ...session, ...change(session) };
    this.context.notify();
  }
}

/** The path and wave sessions as the editor offers them (the editor begins a wave session itself, to start its preview). */
export const pathWaveMembers = [
  'pathSession',
  'beginTweenPathSession',
  'beginPlacementPathSession',
  'addPathPoint',
  'movePathPoint',
  'removeLastPathPoint',
  'setPathSmooth',
  'setPathClosed',
  'applyPathSession',
  'cancelPathSession',
  'waveSession',
  'updateWaveSession',
  'applyWaveSession',
  'cancelWaveSession',
] as const satisfies readonly (keyof PathWaveSessions)[];
