import { describe, expect, it } from 'vitest';
import type { SymmetryMirror, TileMode } from '../document/document';
import { mirrorCoverage } from './mirrorCoverage';
import { mirrorPoints } from './mirrorPoints';
import { integerStream } from './pointFixtures';
import { symmetryGroup } from './symmetryGroup';

const mirrorKinds: SymmetryMirror[] = ['x', 'y', 'd', 'a'];
const tileModes: (TileMode | null)[] = [null, 'x', 'y', 'both'];

describe('mirrorCoverage', () => {
  it('sets exactly the mirror images of every covered pixel, for random axes, mirrors and wraps', () => {
    const next = integerStream(31);
    let checked = 0;
    for (let n = 0; n < 600; n++) {
      const width = next(1, 12);
      const height = next(1, 12);
      const group = symmetryGroup({
        ax2: next(0, 2 * width),
        by2: next(0, 2 * height),
        mirrors: mirrorKinds.filter(() => next(0, 1) === 1),
      });
      if (!group) continue;
      const tileMode = tileModes[next(0, 3)];
      const covered = Uint8Array.from({ length: width * height }, () => (next(0, 3) === 0 ? 1 : 0));
      const expected = new Uint8Array(width * height);
      const images = new Int32Array(16);
      covered.forEach((bit, at) => {
        if (bit === 0) return;
        const count = mirrorPoints(group, at % width, Math.floor(at / width), width, height, images, tileMode);
        for (let k = 0; k < count; k++) expected[images[2 * k + 1] * width + images[2 * k]] = 7;
      });
      const actual = new Uint8Array(width * height);
      mirrorCoverage(actual, covered, width, height, group, 7, tileMode);
      expect({ n, pixels: Array.from(actual) }).toEqual({ n, pixels: Array.from(expected) });
      checked++;
    }
    expect(checked).toBeGreaterThan(400);
  });
});
