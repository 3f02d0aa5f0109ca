import type { Document, Frame } from '../../document/document';
import { frameIdsBetween } from '../../document/frameRange';
import type { HistoryCommand } from '../../document/historyCommand';
import type { TweenLoop, TweenSpan } from '../../document/tweenSpan';
import { removeTweenSpanCommand, updateTweenSpanCommand } from '../../document/tweenSpanCommands';
import { tweenSourcePixels } from '../../raster/tweenSource';
import { rederiveTweenSpan } from '../rederiveTweenSpan';
import { endsWithoutFrame } from './endsWithoutFrame';

/**
 * The span steps before a frame is deleted, over the frames that remain: a
 * span ending on the frame is removed (its derived pixels stay), a span
 * running through it is derived again, and a loop range holding it shrinks
 * (a loop of that frame alone takes its span with it). The message of a
 * span that cannot be derived any more refuses the deletion.
 */
export function tweensWithoutFrame(
  document: Document,
  frameId: string,
  remaining: readonly Frame[],
): HistoryCommand[] | string {
  const steps: HistoryCommand[] = [];
  let removed = 0;
  const remove = (span: TweenSpan, index: number) => {
    steps.push(removeTweenSpanCommand(span, index - removed));
    removed++;
  };
  for (const [index, span] of document.tweens.entries()) {
    const covered = frameIdsBetween(span, document.frames);
    if (covered.includes(frameId)) {
      if (span.fromFrameId === frameId || span.toFrameId === frameId) {
        remove(span, index);
        continue;
      }
      const pixels = rederiveTweenSpan(document, span, tweenSourcePixels(document, span), remaining);
      if (typeof pixels === 'string') return pixels;
      steps.push(...pixels);
      continue;
    }
    if (!span.loop) continue;
    const loopFrames = frameIdsBetween(span.loop, document.frames);
    if (!loopFrames.includes(frameId)) continue;
    if (loopFrames.length === 1) {
      remove(span, index);
      continue;
    }
    const shrunk: TweenSpan = { ...span, loop: shrinkLoop(span.loop, loopFrames, frameId) };
    const pixels = rederiveTweenSpan(document, shrunk, tweenSourcePixels(document, span), remaining);
    if (typeof pixels === 'string') return pixels;
    steps.push(updateTweenSpanCommand(span.id, span, shrunk), ...pixels);
  }
  return steps;
}

/** The loop without the frame: an end on it moves one frame inward, and the phase wraps into the shorter range. */
function shrinkLoop(loop: TweenLoop, loopFrames: readonly string[], frameId: string): TweenLoop {
  return { ...endsWithoutFrame(loop, loopFrames, frameId), phase: loop.phase % (loopFrames.length - 1) };
}
