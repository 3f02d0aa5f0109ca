import type { DeformerKind, DeformerParams } from './deformer';
import type { Point } from './point';

export type Easing = 'linear' | 'easeIn' | 'easeOut' | 'easeInOut';

/** A motion path (of a path tween, or of a placement). */
export interface TweenPath {
  /** 2..256 finite points. */
  points: Point[];
  /** true: a Catmull-Rom curve through the points; false: straight segments. */
  smooth: boolean;
  /** true: the path returns from the last point to the first. */
  closed: boolean;
}

export interface TweenWave {
  axis: 'x' | 'y';
  /** 1..64 pixels. */
  amplitude: number;
  /** 2..512 pixels. */
  wavelength: number;
  /** 1..8. */
  cycles: number;
  anchor?: 'low' | 'high';
}

/** The loop material of a path tween. */
export interface TweenLoop {
  /** The ends, in either order; none of them a derived frame of the span. */
  fromFrameId: string;
  toFrameId: string;
  /** 0..number of loop frames − 1. */
  phase: number;
}

/**
 * A derived in-between run on one layer: every frame of the span after the
 * first (in frame order) is rendered from the first frame's cel. Exactly one
 * of `params`, `path` and `wave` is present.
 */
export interface TweenSpan {
  /** Prefix "tween". */
  id: string;
  layerId: string;
  /** The two end frames, in either order; they differ. */
  fromFrameId: string;
  toFrameId: string;
  easing: Easing;
  params?: DeformerParams;
  path?: TweenPath;
  wave?: TweenWave;
  /** Only with `path`. */
  loop?: TweenLoop;
}

export type TweenKind = DeformerKind | 'path' | 'wave';

export function tweenKind(span: TweenSpan): TweenKind {
  if (span.params) return span.params.kind;
  return span.path ? 'path' : 'wave';
}
