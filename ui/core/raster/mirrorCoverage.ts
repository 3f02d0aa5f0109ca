import type { TileMode } from '../document/document';
import type { SymmetryGroup } from './symmetryGroup';
import { wrapsX, wrapsY } from './tileMode';
import { wrapCoord } from './tileWrap';

/**
 * Sets `value` in `target` at every image under the group of every pixel set
 * in `covered` (both width·height bytes, row by row): the pixels that
 * `mirrorPoints` gives for each of them, without listing them one by one.
 *
 * A transform moves a pixel centre by a fixed matrix about the axis point,
 * so the image of (x, y) is (cx + m0·x + m1·y, cy + m2·x + m3·y) with
 * constants cx and cy per transform; when those are not whole numbers the
 * transform's images all fall between pixels and it gives none.
 */
export function mirrorCoverage(
  target: Uint8Array,
  covered: Uint8Array,
  width: number,
  height: number,
  group: SymmetryGroup,
  value: number,
  tileMode?: TileMode | null,
): void {
  const { ax2, by2, mats } = group;
  const wrapX = wrapsX(tileMode);
  const wrapY = wrapsY(tileMode);
  const transforms: number[] = [];
  for (let i = 0; i < group.count; i++) {
    const [m0, m1, m2, m3] = mats.subarray(4 * i, 4 * i + 4);
    // Doubled image of the centre of pixel (0, 0), less one: twice the constant when it is whole.
    const doubledX = ax2 + m0 * (1 - ax2) + m1 * (1 - by2) - 1;
    const doubledY = by2 + m2 * (1 - ax2) + m3 * (1 - by2) - 1;
    if (doubledX % 2 !== 0 || doubledY % 2 !== 0) continue;
    transforms.push(doubledX / 2, doubledY / 2, m0, m1, m2, m3);
  }
  for (let y = 0, at = 0; y < height; y++) {
    for (let x = 0; x < width; x++, at++) {
      if (covered[at] === 0) continue;
      for (let t = 0; t < transforms.length; t += 6) {
        let imageX = transforms[t] + transforms[t + 2] * x + transforms[t + 3] * y;
        let imageY = transforms[t + 1] + transforms[t + 4] * x + transforms[t + 5] * y;
        if (wrapX) imageX = wrapCoord(imageX, width);
        if (wrapY) imageY = wrapCoord(imageY, height);
        if (imageX < 0 || imageX >= width || imageY < 0 || imageY >= height) continue;
        target[imageY * width + imageX] = value;
      }
    }
  }
}
