import { describe, expect, it } from 'vitest';
import { snapToIsoPattern } from './snapToIsoPattern';

const start = { x: 10, y: 20 };
const drag = (dx: number, dy: number) => ({ x: start.x + dx, y: start.y + dy });

describe('snapToIsoPattern', () => {
  it.each([
    ['a drag near the 2:1 diagonal to whole periods', [2], [9, 4], [8, 4]],
    ['a vertical drag onto the axis', [2], [0, 9], [0, 9]],
    ['a drag up and left onto the mirrored diagonal', [2], [-7, -3], [-6, -3]],
    ['a short drag to at least one period', [2], [3, 1], [2, 1]],
    ['a 3:2 pattern, whose period is (3, 2)', [1, 2], [7, -4], [6, -4]],
    ['an empty pattern as [2]', [], [9, 4], [8, 4]],
  ])('snaps %s', (_, pattern, [dx, dy], [ex, ey]) => {
    expect(snapToIsoPattern(start, drag(dx, dy), pattern, 12)).toEqual(drag(ex, ey));
  });

  it('gives none for an empty drag or one beyond the angle limit', () => {
    expect(snapToIsoPattern(start, start, [2], 12)).toBeNull();
    // 18.4 degrees from (2, 1), the nearest candidate.
    expect(snapToIsoPattern(start, drag(5, 5), [2], 12)).toBeNull();
    expect(snapToIsoPattern(start, drag(5, 5), [2], 19)).toEqual(drag(6, 3));
  });

});
