import { describe, expect, it } from 'vitest';
import { moveTabDrag, releaseTabDrag, startTabDrag } from './tabDrag';

/** Presses at y = 10, moves through the given heights, lets go. */
function dragThrough(...heights: number[]) {
  let drag = startTabDrag('tab-1', 1, 10);
  for (const y of heights) drag = moveTabDrag(drag, y);
  return releaseTabDrag(drag);
}

describe('dragging a tab', () => {
  it.each<[string, number[], 'select' | 'detach']>([
    ['17 px down and released selects it', [27], 'select'],
    ['18 px down and released detaches it', [28], 'detach'],
    ['18 px up detaches it too', [-8], 'detach'],
    ['once loose it stays loose when brought back', [40, 12], 'detach'],
    ['a click without movement selects it', [], 'select'],
    ['wiggling under 18 px selects it', [20, 0, 26, 10], 'select'],
  ])('%s', (_name, heights, expected) => {
    expect(dragThrough(...heights)).toBe(expected);
  });
});
