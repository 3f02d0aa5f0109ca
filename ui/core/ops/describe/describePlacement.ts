import type { Placement } from '../../document/clip';
import { clonePath } from '../../document/cloneDocument';
import type { Frame } from '../../document/document';
import type { Easing, TweenPath } from '../../document/tweenSpan';

export interface PlacementRow {
  clipId: string;
  fromFrameId: string;
  toFrameId: string;
  /** The lower and higher position of the two end frames in the holder's frame order; −1 for a missing frame. */
  from: number;
  to: number;
  phase: number;
  repeat: 'loop' | number;
  x: number;
  y: number;
  path: TweenPath | null;
  easing: Easing;
}

/** A placement as agents read it, with its span as positions in the frames of the document or part that holds it. */
export function describePlacement(placement: Placement, frames: readonly Pick<Frame, 'id'>[]): PlacementRow {
  const fromPosition = frames.findIndex((frame) => frame.id === placement.fromFrameId);
  const toPosition = frames.findIndex((frame) => frame.id === placement.toFrameId);
  return {
    clipId: placement.clipId,
    fromFrameId: placement.fromFrameId,
    toFrameId: placement.toFrameId,
    from: Math.min(fromPosition, toPosition),
    to: Math.max(fromPosition, toPosition),
    phase: placement.phase,
    repeat: placement.repeat,
    x: placement.x,
    y: placement.y,
    path: placement.path ? clonePath(placement.path) : null,
    easing: placement.easing,
  };
}
