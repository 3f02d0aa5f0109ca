import type { Document, Frame } from './document';
import type { FrameTag } from './frameTag';
import type { TweenSpan } from './tweenSpan';

export type FrameRangeEnds = Pick<FrameTag, 'fromFrameId' | 'toFrameId'>;

/**
 * The ids of the frames from the lower to the higher end, inclusive, in frame
 * order; empty when an end is missing. Tags, tween spans, tween loops and
 * placement bands are all such ranges.
 */
export function frameIdsBetween(ends: FrameRangeEnds, frames: readonly Pick<Frame, 'id'>[]): string[] {
  const from = frames.findIndex((frame) => frame.id === ends.fromFrameId);
  const to = frames.findIndex((frame) => frame.id === ends.toFrameId);
  if (from < 0 || to < 0) return [];
  return frames.slice(Math.min(from, to), Math.max(from, to) + 1).map((frame) => frame.id);
}

export function tagFrameIds(document: Pick<Document, 'frames'>, tag: FrameRangeEnds): string[] {
  return frameIdsBetween(tag, document.frames);
}

/** The frames a tween span covers; none when both ends are the same frame. */
export function tweenSpanFrameIds(document: Pick<Document, 'frames'>, span: FrameRangeEnds): string[] {
  if (span.fromFrameId === span.toFrameId) return [];
  return frameIdsBetween(span, document.frames);
}

/** The frames whose cels a span renders: every covered frame but the first. */
export function tweenDerivedFrameIds(document: Pick<Document, 'frames'>, span: FrameRangeEnds): string[] {
  return tweenSpanFrameIds(document, span).slice(1);
}

/** The first span on the layer that derives the cel of that frame. */
export function tweenForDerivedCel(
  document: Pick<Document, 'frames' | 'tweens'>,
  layerId: string,
  frameId: string,
): TweenSpan | undefined {
  return document.tweens.find(
    (span) => span.layerId === layerId && tweenDerivedFrameIds(document, span).includes(frameId),
  );
}
