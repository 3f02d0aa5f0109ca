import { describe, expect, it } from 'vitest';
import { loupeScrubSize, marqueeBetween, navigationMode } from './stageNavigation';

describe('stage navigation', () => {
  it.each([
    { spaceZoom: true, spacePan: true, tool: 'pen', mode: 'loupe' },
    { spaceZoom: false, spacePan: true, tool: 'zoom', mode: 'pan' },
    { spaceZoom: false, spacePan: false, tool: 'hand', mode: 'pan' },
    { spaceZoom: false, spacePan: false, tool: 'zoom', mode: 'zoom' },
    { spaceZoom: false, spacePan: false, tool: 'pen', mode: null },
  ])('space zoom $spaceZoom, space pan $spacePan, tool $tool: $mode', ({ spaceZoom, spacePan, tool, mode }) => {
    expect(navigationMode(spaceZoom, spacePan, tool)).toBe(mode);
  });

  it.each([
    { start: 8, dx: 100, dy: 0, size: 22, why: '8·e ≈ 21.7' },
    { start: 8, dx: 0, dy: -100, size: 22, why: 'up zooms in like right' },
    { start: 8, dx: -100, dy: 0, size: 3, why: '8/e ≈ 2.9' },
    { start: 16, dx: 50, dy: 50, size: 16, why: 'right and down cancel' },
    { start: 30, dx: 400, dy: 0, size: 40, why: 'never past 40' },
    { start: 2, dx: -400, dy: 0, size: 1, why: 'never below 1' },
  ])('a loupe drag of ($dx, $dy) from $start gives $size ($why)', ({ start, dx, dy, size }) => {
    expect(loupeScrubSize(start, dx, dy)).toBe(size);
  });

  it('spans the marquee between its corners whichever way it was dragged', () => {
    expect(marqueeBetween(50, 40, 10, 70)).toEqual({ left: 10, top: 40, width: 40, height: 30 });
  });
});
