import type { Quad } from '../core/document/deformer';
import { floatingPixelsBounds } from '../core/document/pixelBounds';
import type { Point } from '../core/document/point';
import type { Rect } from '../core/document/rect';
import type { FloatingPixels } from '../editor/pixelBlocks';
import type { TransformPanelTarget } from '../panels/transformPanelTarget';

/** An open free transform as the right panel sees it; `source` names the session (its start corners). */
export interface OpenFreeTransform {
  corners: Quad;
  srcCorners: Quad | null;
  pivot: Point;
  source: object;
}

export interface TransformPanelSources {
  transform: OpenFreeTransform | null;
  floating: FloatingPixels | null;
  moveArmed: boolean;
  moveFrameBounds: Rect | null;
}

/**
 * What the Transform panel edits, in this order: an open free transform, floating pixels that hold
 * any pixel, the move tool armed on a target; null for none. The key tells one target from the next
 * (a new session or a new paste is a new target), so a panel the user switched away from comes back
 * for the next one.
 */
export function transformPanelTargetOf(sources: TransformPanelSources): { target: TransformPanelTarget; key: unknown } | null {
  const { transform, floating, moveArmed, moveFrameBounds } = sources;
  if (transform) {
    const { corners, srcCorners, pivot } = transform;
    return { target: { kind: 'transform', corners, srcCorners, pivot }, key: transform.source };
  }
  if (floating) {
    const bounds = floatingPixelsBounds(floating.pixels, floating.width, floating.height, floating.x, floating.y);
    if (bounds) return { target: { kind: 'floating', bounds }, key: floating.pixels };
  }
  if (moveArmed && moveFrameBounds) return { target: { kind: 'armed', bounds: moveFrameBounds }, key: 'armed' };
  return null;
}
