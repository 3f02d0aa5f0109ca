import type { PlayDirection } from '../core/document/frameTag';

/** Inclusive frame indices of a loop range or a tag. */
export interface FrameRange {
  start: number;
  end: number;
}

/** Which way a ping-pong loop is moving: +1 towards the end, -1 towards the start. */
export type PingpongDirection = 1 | -1;

export interface PlaybackStep {
  next: number;
  pingpongDir: PingpongDirection;
}

/**
 * The frame playback shows after `index`. Inside a range the direction counts: reverse runs down
 * and starts over at the end, ping-pong turns at either end; without a range every direction plays
 * forward over the whole timeline. An index outside the range jumps into it.
 */
export function stepPlayback(
  index: number,
  frameCount: number,
  range: FrameRange | null,
  direction: PlayDirection,
  pingpongDir: PingpongDirection,
): PlaybackStep {
  if (range && direction === 'reverse') {
    const wraps = index <= range.start || index > range.end;
    return { next: wraps ? range.end : index - 1, pingpongDir };
  }
  if (range && direction === 'pingpong' && range.end > range.start) {
    if (index < range.start || index > range.end) return { next: range.start, pingpongDir: 1 };
    const next = index + pingpongDir;
    if (next > range.end) return { next: range.end - 1, pingpongDir: -1 };
    if (next < range.start) return { next: range.start + 1, pingpongDir: 1 };
    return { next, pingpongDir };
  }
  if (range) {
    const wraps = index < range.start || index >= range.end;
    return { next: wraps ? range.start : index + 1, pingpongDir };
  }
  return { next: frameCount > 0 ? (index + 1) % frameCount : 0, pingpongDir };
}

/** How the frame keys move. */
export type FrameStep = 'first' | 'last' | 'next' | 'prev';

/**
 * The frame a frame key moves to: inside a range that holds `index` the moves stay in it (next and
 * previous wrap within it), otherwise they run over the whole timeline. An empty span stays put.
 */
export function stepFrameIndex(index: number, frameCount: number, range: FrameRange | null, which: FrameStep): number {
  const inside = range !== null && index >= range.start && index <= range.end;
  const start = inside ? range.start : 0;
  const end = inside ? range.end : frameCount - 1;
  if (end < start) return index;
  const length = end - start + 1;
  switch (which) {
    case 'first':
      return start;
    case 'last':
      return end;
    case 'next':
      return start + ((((index - start + 1) % length) + length) % length);
    case 'prev':
      return start + ((((index - start - 1) % length) + length) % length);
  }
}

/** How long playback waits on a frame: its duration, at least 20 ms, 100 ms when it is unknown. */
export function playbackDelay(durationMs: number | undefined): number {
  return Math.max(20, durationMs ?? 100);
}

/**
 * When the frame after the one shown now is due: `delay` after the moment the shown one was due,
 * so the time taken to show a frame does not add to every frame and the animation keeps its
 * durations. When that moment has already passed (the page was held up for longer than a frame),
 * the schedule starts again from `now` rather than rushing frames to catch up.
 */
export function nextFrameDue(shownDue: number, delay: number, now: number): number {
  const due = shownDue + delay;
  return due < now ? now + delay : due;
}
