import type { CelMap, Frame } from './document';
import type { Layer } from './layer';
import type { Easing, TweenPath } from './tweenSpan';

/** The longest side of a part. */
export const maxClipSide = 200;

/**
 * A part: a nested sub-document placed on layers of kind "clip". It uses the
 * root document's palette, deformer library and ramps.
 */
export interface Clip {
  /** Prefix "clip"; kept by the document file. */
  id: string;
  /** Trimmed, non-empty, unique among parts. */
  name: string;
  /** 1..200. */
  width: number;
  height: number;
  frames: Frame[];
  /** Group-first like `Document.layers`; may place other parts. */
  layers: Layer[];
  cels: CelMap;
  /** Absent = exploded. */
  exportMode?: 'bake';
}

/** Where and when a part plays on a layer of kind "clip". */
export interface Placement {
  clipId: string;
  /** The span of frames of the holding document, in either order. */
  fromFrameId: string;
  toFrameId: string;
  /** The part frame shown first; at least 0. */
  phase: number;
  /** "loop", or the number of plays (at least 1). */
  repeat: 'loop' | number;
  /** Offset of the part's top-left corner. */
  x: number;
  y: number;
  /** Moves the part along the span. */
  path?: TweenPath;
  easing: Easing;
}
