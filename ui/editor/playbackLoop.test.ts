import { describe, expect, it } from 'vitest';
import { loopDirection, loopFrameRange } from './playbackLoop';
import { stepPlayback, type PingpongDirection } from './playbackSteps';

const frames = ['f0', 'f1', 'f2', 'f3', 'f4', 'f5'];

describe('the loop range', () => {
  it.each([
    [null, null],
    [{ fromId: 'f2', toId: 'f4' }, { start: 2, end: 4 }],
    [{ fromId: 'f4', toId: 'f2' }, { start: 2, end: 4 }],
    [{ fromId: 'f2', toId: 'gone' }, null],
  ])('%j gives %j', (loop, expected) => {
    expect(loopFrameRange(frames, loop)).toEqual(expected);
  });

  it('plays in the direction of the tag that spans exactly the loop', () => {
    const tags = [
      { from: 2, to: 5, direction: 'reverse' as const },
      { from: 4, to: 2, direction: 'pingpong' as const },
    ];
    expect(loopDirection(tags, { start: 2, end: 4 })).toBe('pingpong');
    expect(loopDirection(tags, { start: 2, end: 3 })).toBe('forward');
    expect(loopDirection(tags, null)).toBe('forward');
  });

  it('a ping-pong loop over 3..5 steps 3, 4, 5, 4, 3, 4', () => {
    const ids = ['a', 'b', 'c', 'd', 'e', 'f', 'g'];
    const range = loopFrameRange(ids, { fromId: 'c', toId: 'e' });
    const direction = loopDirection([{ from: 2, to: 4, direction: 'pingpong' }], range);
    const shown = [2];
    let dir: PingpongDirection = 1;
    for (let i = 0; i < 5; i++) {
      const step = stepPlayback(shown.at(-1) ?? 0, ids.length, range, direction, dir);
      shown.push(step.next);
      dir = step.pingpongDir;
    }
    expect(shown.map((index) => index + 1)).toEqual([3, 4, 5, 4, 3, 4]);
  });
});
