import { describe, expect, it } from 'vitest';
import type { PixelRange } from './pixelRange';
import { integerStream } from './pointFixtures';
import { tracedEllipsePixels } from './tracedEllipsePixels';
import { walkedEllipsePixels } from './walkedEllipsePixels';

/** Compares the arc model with the plain algorithm on one box and view, outline and filled. */
function expectSameAsTraced(box: PixelRange, visible: PixelRange): void {
  for (const filled of [false, true]) {
    expect(walkedEllipsePixels(box, visible, filled), JSON.stringify({ box, visible, filled })).toEqual(
      tracedEllipsePixels(box, visible, filled),
    );
  }
}

describe('walkedEllipsePixels', () => {
  it('gives the plain algorithm’s pixels for whole small ellipses, thin and flat ones included', () => {
    for (let a = 1; a <= 14; a++) {
      for (let b = 1; b <= 14; b++) {
        const box = { left: -2, top: 3, right: -2 + a, bottom: 3 + b };
        expectSameAsTraced(box, box);
      }
    }
  });

  it('gives the plain algorithm’s pixels for views cut from boxes of every size', () => {
    const next = integerStream(29);
    for (let n = 0; n < 500; n++) {
      const scale = [12, 120, 1200, 6000, 30_000][n % 5];
      const left = next(-40, 40);
      const top = next(-40, 40);
      // Every few cases a box only a few pixels wide or high.
      const right = left + next(1, n % 7 === 0 ? 4 : scale);
      const bottom = top + next(1, n % 11 === 0 ? 4 : scale);
      const box = { left, top, right, bottom };
      // A view around a point of the ellipse, so that most views show some of it.
      const angle = (next(0, 359) * Math.PI) / 180;
      const cx = Math.round((box.left + box.right) / 2 + ((box.right - box.left) / 2) * Math.cos(angle));
      const cy = Math.round((box.top + box.bottom) / 2 + ((box.bottom - box.top) / 2) * Math.sin(angle));
      const [w, h] = [next(0, 40), next(0, 40)];
      const viewLeft = cx - next(0, w);
      const viewTop = cy - next(0, h);
      const visible = {
        left: Math.max(box.left, viewLeft),
        top: Math.max(box.top, viewTop),
        right: Math.min(box.right, viewLeft + w),
        bottom: Math.min(box.bottom, viewTop + h),
      };
      if (visible.left <= visible.right && visible.top <= visible.bottom) expectSameAsTraced(box, visible);
    }
    // The plain algorithm walks whole ellipses of up to 30,000 px: slow on a busy machine, not stuck.
  }, 30_000);
});
