import { describe, expect, it } from 'vitest';
import type { PlayDirection } from '../core/document/frameTag';
import { nextFrameDue, playbackDelay, stepFrameIndex, stepPlayback, type FrameRange, type FrameStep, type PingpongDirection } from './playbackSteps';

/** The frames playback shows after `start`, step by step. */
function play(start: number, frameCount: number, range: FrameRange | null, direction: PlayDirection, steps: number): number[] {
  const shown: number[] = [];
  let index = start;
  let pingpongDir: PingpongDirection = 1;
  for (let i = 0; i < steps; i++) {
    ({ next: index, pingpongDir } = stepPlayback(index, frameCount, range, direction, pingpongDir));
    shown.push(index);
  }
  return shown;
}

describe('stepPlayback', () => {
  it.each<[string, number, number, FrameRange | null, PlayDirection, number[]]>([
    ['ping-pong over 2..5 from 2', 2, 8, { start: 2, end: 5 }, 'pingpong', [3, 4, 5, 4, 3, 2, 3, 4]],
    ['reverse over 2..5 from 2', 2, 8, { start: 2, end: 5 }, 'reverse', [5, 4, 3, 2, 5, 4]],
    ['forward over 2..5 from 4', 4, 8, { start: 2, end: 5 }, 'forward', [5, 2, 3, 4, 5]],
    ['forward from before the range', 0, 8, { start: 2, end: 5 }, 'forward', [2, 3]],
    ['forward from beyond the range', 7, 8, { start: 2, end: 5 }, 'forward', [2, 3]],
    ['reverse from beyond the range', 7, 8, { start: 2, end: 5 }, 'reverse', [5, 4]],
    ['ping-pong from outside the range', 7, 8, { start: 2, end: 5 }, 'pingpong', [2, 3, 4]],
    ['ping-pong over one frame stays on it', 3, 8, { start: 3, end: 3 }, 'pingpong', [3, 3, 3]],
    ['without a range every direction plays forward', 2, 4, null, 'reverse', [3, 0, 1, 2]],
    ['ping-pong without a range plays forward', 3, 4, null, 'pingpong', [0, 1]],
    ['no frames', 0, 0, null, 'forward', [0, 0]],
  ])('%s', (_name, start, frameCount, range, direction, expected) => {
    expect(play(start, frameCount, range, direction, expected.length)).toEqual(expected);
  });

  it('keeps the ping-pong direction it was given outside ping-pong', () => {
    expect(stepPlayback(3, 8, { start: 2, end: 5 }, 'reverse', -1)).toEqual({ next: 2, pingpongDir: -1 });
    expect(stepPlayback(3, 8, null, 'forward', -1)).toEqual({ next: 4, pingpongDir: -1 });
  });
});

describe('stepFrameIndex', () => {
  const tag: FrameRange = { start: 3, end: 6 };
  it.each<[number, FrameRange | null, FrameStep, number]>([
    [6, tag, 'next', 3],
    [3, tag, 'prev', 6],
    [4, tag, 'first', 3],
    [4, tag, 'last', 6],
    [4, tag, 'next', 5],
    [9, tag, 'next', 0],
    [0, tag, 'prev', 9],
    [1, tag, 'last', 9],
    [2, null, 'first', 0],
    [9, null, 'next', 0],
    [5, null, 'prev', 4],
  ])('from %i in %o, %s gives %i (10 frames)', (index, range, which, expected) => {
    expect(stepFrameIndex(index, 10, range, which)).toBe(expected);
  });

  it('stays put in an empty timeline', () => {
    expect(stepFrameIndex(0, 0, null, 'next')).toBe(0);
    expect(stepFrameIndex(2, 0, null, 'last')).toBe(2);
  });
});

describe('playbackDelay', () => {
  it.each([
    [80, 80],
    [5, 20],
    [undefined, 100],
  ])('a frame of %s ms waits %i ms', (duration, expected) => {
    expect(playbackDelay(duration)).toBe(expected);
  });
});

describe('nextFrameDue', () => {
  it.each([
    ['the tick came on time', 1000, 80, 1000, 1080],
    ['showing the frame took 30 ms of its 80', 1000, 80, 1030, 1080],
    ['the timer fired 79 ms late', 1000, 80, 1079, 1080],
    ['the page was held up past the next frame', 1000, 80, 1200, 1280],
    ['a short frame after a long one', 1000, 20, 1010, 1020],
  ])('%s', (_case, shownDue, delay, now, expected) => {
    expect(nextFrameDue(shownDue, delay, now)).toBe(expected);
  });

  it('keeps ten 80 ms frames to 800 ms although each takes 30 ms to show', () => {
    let due = 0;
    for (let frame = 0; frame < 10; frame++) due = nextFrameDue(due, 80, due + 30);
    expect(due).toBe(800);
  });
});
