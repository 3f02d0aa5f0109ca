import { describe, expect, it } from 'vitest';
import type { Ramp } from '../core/document/ramp';
import { bakeColorCycles, maxBakedFrames } from './bakeColorCycles';
import { cyclePaletteAt } from './colorCycles';

const palette = { colors: [0, 0x110000ff, 0x220000ff, 0x330000ff, 0x440000ff, 0x550000ff, 0x660000ff, 0x770000ff] };

function cycling(indices: number[], stepMs: number): Ramp {
  return { id: `ramp-${stepMs}-${indices.join('-')}`, name: `${stepMs}`, indices, cycle: { stepMs, direction: 'forward', enabled: true } };
}

function animation(durations: number[], ramps: Ramp[]) {
  return { frames: durations.map((durationMs, k) => ({ id: `f${k + 1}`, durationMs })), ramps, palette };
}

describe('bakeColorCycles', () => {
  it('cuts at every frame start and every cycle step over the common loop', () => {
    const document = animation([100, 100], [cycling([1, 2, 3], 150)]);
    const baked = bakeColorCycles(document)!;
    expect(baked.totalMs).toBe(1800);
    expect(baked.capped).toBe(false);
    expect(baked.frames.slice(0, 4).map((frame) => [frame.frameId, frame.delayMs])).toEqual([
      ['f1', 100],
      ['f2', 50],
      ['f2', 50],
      ['f1', 100],
    ]);
    expect(baked.frames.reduce((sum, frame) => sum + frame.delayMs, 0)).toBe(1800);
    // The colours advance at every multiple of 150 ms: the third baked frame starts at 150.
    expect(baked.frames[1].colors).toEqual(palette.colors);
    expect(baked.frames[2].colors).toEqual(cyclePaletteAt(document, 150));
  });

  it('rounds cuts to tens of milliseconds and drops those that round onto the next one', () => {
    const thirtyThree = bakeColorCycles(animation([1000], [cycling([1, 2, 3], 33)]))!;
    expect(thirtyThree.frames.slice(0, 4).map((frame) => frame.delayMs)).toEqual([30, 40, 30, 30]);
    // A step at 99 ms sits just before the frame start at 100: both round to 100, so one cut goes.
    const nearStart = bakeColorCycles(animation([100, 100], [cycling([1, 2], 99)]))!;
    const starts = nearStart.frames.map((_, j) => nearStart.frames.slice(0, j).reduce((sum, f) => sum + f.delayMs, 0));
    expect(starts.slice(0, 3)).toEqual([0, 100, 200]);
    expect(nearStart.frames.every((frame) => frame.delayMs > 0)).toBe(true);
  });

  it('treats frames shorter than 10 ms as 10 ms long', () => {
    const baked = bakeColorCycles(animation([37, 7], [cycling([1, 2], 47)]))!;
    expect(baked.totalMs).toBe(94);
  });

  it('gives up past the cap, with the exact loop length even beyond 2^53', () => {
    const coprime = animation([100], [cycling([1, 2], 59999), cycling([3, 4], 59993)]);
    const capped = bakeColorCycles(coprime)!;
    expect(capped).toEqual({ frames: [], totalMs: 100 * 59999 * 59993, capped: true });
    const huge = animation([100], [cycling([1, 2], 59999), cycling([3, 4], 59993), cycling([5, 6], 59981), cycling([6, 7], 59979)]);
    expect(bakeColorCycles(huge)).toEqual({ frames: [], totalMs: Infinity, capped: true });
  });

  it('stays under the cap when the estimate fits and returns null without cycles', () => {
    const fits = bakeColorCycles(animation([100], [cycling([1, 2], 20)]))!;
    expect(fits.capped).toBe(false);
    expect(fits.frames.length).toBeLessThanOrEqual(maxBakedFrames);
    expect(bakeColorCycles(animation([100], []))).toBeNull();
  });
});
