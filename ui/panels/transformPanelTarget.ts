import type { Quad } from '../core/document/deformer';
import type { Point } from '../core/document/point';
import type { Rect } from '../core/document/rect';

/**
 * What the Transform panel edits: an open free transform (its corners, the corners it started from
 * and its pivot), the move tool armed on a target, or floating pixels (each by its bounds).
 */
export type TransformPanelTarget =
  | { kind: 'transform'; corners: Quad; srcCorners: Quad | null; pivot: Point }
  | { kind: 'armed'; bounds: Rect }
  | { kind: 'floating'; bounds: Rect };

/** The values the fields show and whether the frame is no longer a parallelogram. */
export interface TransformPanelGeometry {
  x: number;
  y: number;
  w: number;
  h: number;
  angle: number;
  skewed: boolean;
  /** The 100 % width and height of "%" entries; none without source corners. */
  percentBase: { w: number; h: number } | null;
}
