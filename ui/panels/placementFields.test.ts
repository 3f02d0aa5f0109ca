import { describe, expect, it } from 'vitest';
import {
  canDrawPath,
  phaseOfEntry,
  placementCycles,
  positionOfEntry,
  repeatCountOfEntry,
  repeatOfChoice,
} from './placementFields';

describe('placement panel entries', () => {
  it.each([
    // [typed, part frames, phase]
    [2, 4, 2],
    [2.4, 4, 2],
    [2.6, 4, 3],
    [-1, 4, 0],
    [9, 4, 3],
    [3.5, 4, 3],
    // A part without frames, or with one, only has phase 0.
    [5, 0, 0],
    [5, 1, 0],
  ])('a phase typed as %s of a %s-frame part is %s', (typed, frames, phase) => {
    expect(phaseOfEntry(typed, frames)).toBe(phase);
  });

  it.each([
    [3, 3],
    [2.5, 3],
    [0, 1],
    [-7, 1],
    [0.4, 1],
    [1000, 999],
  ])('a repeat count typed as %s plays %s times', (typed, count) => {
    expect(repeatCountOfEntry(typed)).toBe(count);
  });

  it.each([
    ['loop', 4, 'loop'],
    ['count', 'loop', 1],
    ['count', 4, 4],
    ['loop', 'loop', 'loop'],
  ] as const)('choosing %s over a repeat of %s gives %s', (choice, current, repeat) => {
    expect(repeatOfChoice(choice, current)).toBe(repeat);
  });

  it.each([
    [3.4, 3],
    [-2.6, -3],
    [0, 0],
  ])('a position typed as %s lands on %s', (typed, position) => {
    expect(positionOfEntry(typed)).toBe(position);
  });

  it.each([
    [{ from: 0, to: 5 }, true],
    [{ from: 3, to: 3 }, false],
    [{ from: -1, to: -1 }, false],
  ])('a path over %o can be drawn: %s', (span, drawable) => {
    expect(canDrawPath(span)).toBe(drawable);
  });
});

describe('the cycles line', () => {
  it.each([
    // [from, to, part frames, inside a part, cycles]
    [0, 7, 4, true, 2],
    [0, 9, 4, true, 2.5],
    [0, 9, 3, true, 3.33],
    [2, 2, 3, true, 0.33],
    [0, 1, 3, true, 0.67],
    // Not said at the root document, for a part without frames, or for a span whose ends are gone.
    [0, 7, 4, false, null],
    [0, 7, 0, true, null],
    [-1, -1, 4, true, null],
  ])('a span %s..%s of a %s-frame part inside a part (%s) says %s', (from, to, clipFrames, inside, cycles) => {
    expect(placementCycles({ from, to, clipFrames }, inside)).toBe(cycles);
  });
});
