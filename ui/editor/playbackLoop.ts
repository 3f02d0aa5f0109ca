import type { PlayDirection } from '../core/document/frameTag';
import type { LoopRange } from './appView';
import type { FrameRange } from './playbackSteps';

/** The loop range as frame indices, lower first; null when either end frame is gone. */
export function loopFrameRange(frameIds: readonly string[], loop: LoopRange | null): FrameRange | null {
  if (!loop) return null;
  const from = frameIds.indexOf(loop.fromId);
  const to = frameIds.indexOf(loop.toId);
  if (from < 0 || to < 0) return null;
  return { start: Math.min(from, to), end: Math.max(from, to) };
}

/** How a loop plays: the direction of the tag that spans exactly the loop, else forward. */
export function loopDirection(
  tags: readonly { from: number; to: number; direction: PlayDirection }[],
  range: FrameRange | null,
): PlayDirection {
  if (!range) return 'forward';
  const tag = tags.find((candidate) => Math.min(candidate.from, candidate.to) === range.start && Math.max(candidate.from, candidate.to) === range.end);
  return tag?.direction ?? 'forward';
}
