import { describe, expect, it } from 'vitest';
import type { PlayDirection } from '../core/document/frameTag';
import type { Ramp } from '../core/document/ramp';
import { activeCycles, cyclePaletteAt, cyclePosition, hasColorCycles, msUntilNextCycleStep } from './colorCycles';

const palette = { colors: [0, 0x110000ff, 0x220000ff, 0x330000ff, 0x440000ff, 0x550000ff] };

function ramp(indices: number[], direction: PlayDirection, stepMs = 100, enabled = true): Ramp {
  return { id: `ramp-${indices.join('-')}`, name: indices.join(','), indices, cycle: { stepMs, direction, enabled } };
}

function positions(cycleRamp: Ramp, steps: number): number[] {
  const [active] = activeCycles({ ramps: [cycleRamp], palette });
  return Array.from({ length: steps }, (_, i) => cyclePosition(active, i * 100));
}

describe('colour cycles', () => {
  it.each([
    ['forward', [1, 2, 3], [0, 1, 2, 0, 1]],
    ['reverse', [1, 2, 3], [0, 2, 1, 0, 2]],
    ['pingpong', [1, 2, 3, 4], [0, 1, 2, 3, 2, 1, 0, 1]],
    ['pingpong', [1, 2], [0, 1, 0, 1]],
  ] as const)('steps %s over %j', (direction, indices, expected) => {
    expect(positions(ramp([...indices], direction), expected.length)).toEqual(expected);
  });

  it('only counts enabled cycles over two or more existing slots other than 0', () => {
    const inactive = [ramp([1, 2], 'forward', 100, false), ramp([1], 'forward'), ramp([0, 1], 'forward'), ramp([1, 9], 'forward')];
    expect(hasColorCycles({ ramps: inactive, palette })).toBe(false);
    expect(cyclePaletteAt({ ramps: inactive, palette }, 500)).toBeNull();
    expect(hasColorCycles({ ramps: [...inactive, ramp([4, 5], 'forward')], palette })).toBe(true);
  });

  it('turns each ramp from the document colours, so overlapping ramps do not compound', () => {
    const document = { ramps: [ramp([1, 2, 3], 'forward'), ramp([3, 4], 'forward')], palette };
    expect(cyclePaletteAt(document, 0)).toEqual(palette.colors);
    // One step: 1←3, 2←1, 3←2 from the first ramp, then 3←4, 4←3 from the second, both read from the document.
    expect(cyclePaletteAt(document, 150)).toEqual([0, 0x330000ff, 0x110000ff, 0x440000ff, 0x330000ff, 0x550000ff]);
  });

  it('waits until the soonest next step of any cycle', () => {
    const document = { ramps: [ramp([1, 2], 'forward', 150), ramp([3, 4], 'forward', 40)], palette };
    expect(msUntilNextCycleStep(document, 0)).toBe(40);
    expect(msUntilNextCycleStep(document, 295)).toBe(5);
    expect(msUntilNextCycleStep(document, -50)).toBe(40);
    expect(msUntilNextCycleStep({ ramps: [], palette }, 0)).toBe(1000);
  });
});
