import { describe, expect, it } from 'vitest';
import { edgeScrollSpeed, revealScrollBehavior, scrollToRevealColumn, timelineColumnOfFrame } from './timelineScrolling';

describe('timelineColumnOfFrame', () => {
  const collapsed = (...indices: number[]) => (index: number) => indices.includes(index);

  it.each<[string, number, (index: number) => boolean, number[], number]>([
    ['nothing collapsed', 4, collapsed(), [], 4],
    ['a run of three collapsed frames is one column (inside it)', 3, collapsed(1, 2, 3), [], 1],
    ['a run of three collapsed frames is one column (after it)', 4, collapsed(1, 2, 3), [], 2],
    ['two separate runs', 6, collapsed(1, 2, 4, 5), [], 4],
    ['a gap before the frame adds a column', 4, collapsed(), [2], 5],
    ['a gap at the frame adds a column', 2, collapsed(), [2], 3],
    ['a gap after the frame adds none', 1, collapsed(), [2], 1],
    ['a collapsed gap adds none', 4, collapsed(2, 3), [2], 3],
  ])('%s', (_name, frameIndex, isCollapsed, gaps, expected) => {
    expect(timelineColumnOfFrame(frameIndex, isCollapsed, gaps)).toBe(expected);
  });
});

describe('scrollToRevealColumn', () => {
  // Header 100 px, cells 20 px, a view 300 px wide: columns 0..9 fit beside the header at scroll 0.
  it.each<[string, number, number, number | null]>([
    ['a visible column keeps the scroll', 4, 0, null],
    ['a column left of the view scrolls to its left edge', 2, 60, 40],
    ['a column right of the view scrolls until its right edge shows', 14, 0, 100],
    ['the last fully visible column keeps the scroll', 9, 0, null],
    ['the first hidden column on the right', 10, 0, 20],
  ])('%s', (_name, column, scrollLeft, expected) => {
    expect(scrollToRevealColumn(column, scrollLeft, 300, 100, 20)).toBe(expected);
  });
});

describe('revealScrollBehavior', () => {
  it.each([
    [0, 200, 300, false, 'smooth'],
    [400, 100, 300, false, 'smooth'],
    [0, 7600, 300, false, 'instant'],
    [7600, 0, 300, false, 'instant'],
    [0, 40, 300, true, 'instant'],
  ])('from %d to %d in a view %d wide (playing %s) scrolls %s', (from, to, width, playing, behavior) => {
    expect(revealScrollBehavior(from, to, width, playing)).toBe(behavior);
  });
});

describe('edgeScrollSpeed', () => {
  it.each<[string, number, number]>([
    ['at the start edge', 0, -20],
    ['at the end edge', 300, 20],
    ['31 px from the end edge', 269, 1],
    ['31 px from the start edge', 31, -1],
    ['16 px from the end edge', 284, 10],
    ['32 px from the start edge', 32, 0],
    ['in the middle', 150, 0],
  ])('%s', (_name, pos, expected) => {
    expect(edgeScrollSpeed(pos, 0, 300, 20)).toBe(expected);
  });

  it('gives 0 at 32 px from both edges of a 64 px track', () => {
    expect(edgeScrollSpeed(32, 0, 64, 20)).toBe(0);
  });

  it('prefers the start edge when both are equally near', () => {
    expect(edgeScrollSpeed(10, 0, 20, 20)).toBeLessThan(0);
  });
});
