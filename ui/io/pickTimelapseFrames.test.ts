import { describe, expect, it } from 'vitest';
import { pickTimelapseFrames } from './pickTimelapseFrames';

describe('pickTimelapseFrames', () => {
  it('spreads 1,000 snapshots over 30 s at 24 fps: 720 evenly from first to last, then 23 holds of the last', () => {
    const picked = pickTimelapseFrames(1000, 30, 24);
    expect(picked).toHaveLength(743);
    expect(picked.slice(0, 4)).toEqual([0, 1, 3, 4]);
    expect(picked[719]).toBe(999);
    expect(picked.slice(720)).toEqual(Array(23).fill(999));
    const steps = picked.slice(1, 720).map((index, k) => index - picked[k]);
    expect(Math.min(...steps)).toBe(1);
    expect(Math.max(...steps)).toBe(2);
  });

  it.each([
    ['"All" of 1,000', 1000, null, 24, 1023],
    ['5 snapshots asked for 30 s', 5, 30, 24, 28],
    ['no snapshots', 0, 30, 24, 0],
    ['at 1 fps nothing is held', 5, 2, 1, 2],
  ])('%s gives %s frames', (_name, count, seconds, fps, frames) => {
    expect(pickTimelapseFrames(count, seconds, fps)).toHaveLength(frames);
  });

  it('keeps every snapshot in order when they fit, and only the last when the length holds one frame', () => {
    expect(pickTimelapseFrames(5, 30, 24)).toEqual([0, 1, 2, 3, 4, ...Array(23).fill(4)]);
    expect(pickTimelapseFrames(10, 0.01, 24)).toEqual([9, ...Array(23).fill(9)]);
  });
});
