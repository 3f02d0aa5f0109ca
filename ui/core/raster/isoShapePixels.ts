import type { Rect } from '../document/rect';
import { isoConePixels } from './isoConePixels';
import { isoCubePixels } from './isoCubePixels';
import { isoCylinderPixels } from './isoCylinderPixels';
import type { IsoPixel } from './isoPixel';
import type { NormalizedIsoSolid } from './normalizeIsoShape';

/**
 * The pixels of a normalised iso solid in drawing order: later pixels are
 * meant to overwrite earlier ones. With `bounds` (the canvas) only the pixels
 * inside them come back, in the same order, for work that the bounds limit.
 */
export function isoShapePixels(solid: NormalizedIsoSolid, bounds?: Rect): IsoPixel[] {
  switch (solid.shape) {
    case 'cube':
      return isoCubePixels(solid, bounds);
    case 'cylinder':
      return isoCylinderPixels(solid, bounds);
    case 'cone':
      return isoConePixels(solid, bounds);
  }
}
