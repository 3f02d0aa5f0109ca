import type { DeformerParams } from '../core/document/deformer';
import { cloneJson } from '../core/document/cloneJson';
import type { Point } from '../core/document/point';

/** A layer a transform session deforms, with its cel's pixels from when the session began. */
export interface TransformTarget {
  layerId: string;
  source: Uint8Array;
}

/** A deformation being edited: nothing is recorded until it is committed. */
export interface TransformSession {
  targets: TransformTarget[];
  frameId: string;
  params: DeformerParams;
  /** The selection's mask, or null to deform whole cels. */
  mask: Uint8Array | null;
  maskPoints: Point[] | null;
  pivot: Point;
  /** The tween span being edited. */
  tweenId?: string;
  /** A span waiting for its end parameters. */
  tweenRange?: { fromFrameId: string; toFrameId: string };
}

/** A transform session's own undo history of parameter checkpoints. */
export interface WarpHistory {
  /** At most 100 checkpoints, the oldest first. */
  past: DeformerParams[];
  future: DeformerParams[];
  /** The next continuous change pushes a checkpoint. */
  armed: boolean;
}

export function emptyWarpHistory(): WarpHistory {
  return { past: [], future: [], armed: false };
}

/** Undo inside a session: the last checkpoint, the current parameters kept for redo; null when none is left. */
export function stepBackWarp(history: WarpHistory, current: DeformerParams): DeformerParams | null {
  const checkpoint = history.past.pop();
  if (checkpoint === undefined) return null;
  history.future.push(current);
  return checkpoint;
}

/** Redo inside a session: the last undone parameters, the current ones kept for undo; null when none is left. */
export function stepForwardWarp(history: WarpHistory, current: DeformerParams): DeformerParams | null {
  const checkpoint = history.future.pop();
  if (checkpoint === undefined) return null;
  history.past.push(current);
  return checkpoint;
}

/** Past checkpoints beyond this many are dropped, the oldest first. */
export const warpHistoryLimit = 100;

/** Keeps a deep copy of the parameters as the newest checkpoint; a new edit line empties redo. */
export function pushWarpCheckpoint(history: WarpHistory, params: DeformerParams): void {
  history.armed = false;
  history.past.push(cloneJson(params));
  if (history.past.length > warpHistoryLimit) history.past.splice(0, history.past.length - warpHistoryLimit);
  history.future = [];
}
