import { describe, expect, it } from 'vitest';
import { collapsedFrameTags, displayColumns } from './displayColumns';
import { frameBoundaries, gapMovesFrames, nearestFrameCentre, nearestFrameGap } from './frameGaps';
import { tagView } from './timelineFixtures';

describe('frame gaps', () => {
  const columns = displayColumns(collapsedFrameTags(8, [], []), new Set());
  const boundaries = frameBoundaries(columns, 8);

  it('offers the boundary nearest the pointer, the earlier one on a tie', () => {
    expect(nearestFrameGap(boundaries, [], 0, 0, 95)).toBe(2);
    expect(nearestFrameGap(boundaries, [], 0, 0, 100)).toBe(2);
    expect(nearestFrameGap(boundaries, [], 0, 0, 101)).toBe(3);
    expect(nearestFrameGap(boundaries, [], 0, 0, 9999)).toBe(8);
  });

  it('never cuts another tag: the line jumps to its edges', () => {
    const tags = [tagView('other', 3, 6), tagView('moved', 0, 1)];
    expect(nearestFrameGap(boundaries, tags, 0, 1, 4.5 * 40)).toBe(3);
    expect(nearestFrameGap(boundaries, tags, 0, 1, 5.6 * 40)).toBe(7);
    // A tag that meets the moved frames does not hold them back.
    expect(nearestFrameGap(boundaries, [tagView('own', 0, 4)], 0, 1, 3 * 40)).toBe(3);
  });

  it('counts spacer columns in x and folded runs as one boundary', () => {
    const folded = displayColumns(collapsedFrameTags(6, [tagView('t', 1, 3)], ['t']), new Set([5]));
    expect(frameBoundaries(folded, 6)).toEqual([
      { g: 0, x: 0 },
      { g: 1, x: 40 },
      { g: 4, x: 80 },
      { g: 5, x: 160 },
      { g: 6, x: 200 },
    ]);
  });

  it('leaves frames dropped inside or beside their own span where they are', () => {
    expect([1, 2, 3, 4, 5].map((gap) => gapMovesFrames(2, 3, gap))).toEqual([true, false, false, false, true]);
  });
});

describe('nearest frame centre', () => {
  it('picks the frame whose centre is nearest, a folded run by its ends', () => {
    const folded = displayColumns(collapsedFrameTags(6, [tagView('t', 1, 3)], ['t']), new Set());
    expect(nearestFrameCentre(folded, 10)).toBe(0);
    expect(nearestFrameCentre(folded, 60)).toBe(1);
    expect(nearestFrameCentre(folded, 119)).toBe(4);
    expect(nearestFrameCentre(folded, 40)).toBe(0);
    expect(nearestFrameCentre(folded, -500)).toBe(0);
    expect(nearestFrameCentre(folded, 5000)).toBe(5);
  });
});
