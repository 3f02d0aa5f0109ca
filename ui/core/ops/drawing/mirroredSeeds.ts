import type { TileMode } from '../../document/document';
import type { Point } from '../../document/point';
import { mirrorPoints } from '../../raster/mirrorPoints';
import type { SymmetryGroup } from '../../raster/symmetryGroup';

/**
 * The seeds a mirrored fill starts from: the seed itself and its images under
 * the group, wrapped on the tile mode's axes, each position once.
 */
export function mirroredSeeds(
  group: SymmetryGroup,
  x: number,
  y: number,
  width: number,
  height: number,
  tileMode?: TileMode | null,
): Point[] {
  const images = new Int32Array(16);
  const count = mirrorPoints(group, x, y, width, height, images, tileMode);
  return Array.from({ length: count }, (_, k) => ({ x: images[2 * k], y: images[2 * k + 1] }));
}
