import type { Frame } from '../../document/document';
import { frameIdsBetween } from '../../document/frameRange';
import type { TweenSpan } from '../../document/tweenSpan';

/**
 * What a span derives under a frame order: its start, the frames from its
 * lower to its higher end and the frames of its loop range. Empty when an
 * end is missing. A reorder that keeps the signature keeps the span.
 */
export function tweenSpanSignature(frames: readonly Pick<Frame, 'id'>[], span: TweenSpan): string {
  const covered = frameIdsBetween(span, frames);
  if (covered.length === 0) return '';
  const loop = span.loop ? frameIdsBetween(span.loop, frames) : [];
  return JSON.stringify([span.fromFrameId, covered, loop]);
}
