import { describe, expect, it } from 'vitest';
import { panelWidthAt, timelineHeightAt } from './layoutSizes';

describe('layout sizes while dragging', () => {
  it.each([
    [1200, 900, 300],
    [1200, 1100, 200],
    [1200, 100, 640],
  ])('a panel column edge at x %i of a %i px window gives %i', (windowWidth, x, width) => {
    expect(panelWidthAt(windowWidth, x)).toBe(width);
  });

  it('keeps the timeline at least 110 high and the stage at least 120', () => {
    expect(timelineHeightAt(800, 700, 60)).toBe(110);
    expect(timelineHeightAt(800, 500, 60)).toBe(270);
    expect(timelineHeightAt(800, 10, 60)).toBe(590);
  });
});
