import { getCel } from '../../document/cel';
import type { Document } from '../../document/document';
import { frameIdsBetween } from '../../document/frameRange';
import type { HistoryCommand } from '../../document/historyCommand';
import type { TweenSpan } from '../../document/tweenSpan';
import { tweenSourcePixels } from '../../raster/tweenSource';
import { rederiveTweenSpan } from '../rederiveTweenSpan';

/**
 * The pixel steps that bring every span whose source cels the edits replace
 * (its start keyframe, or a frame of its loop range) in line with the new
 * cels; or the message of a span that cannot be derived. The edits are tried
 * on a scratch view that shares the cel records, so they may only put records
 * into or out of the cel map and the frame list, never change a record.
 */
export function rederiveTweensAfterCelEdits(
  document: Document,
  edits: readonly HistoryCommand[],
): HistoryCommand[] | string {
  if (document.tweens.length === 0) return [];
  const edited: Document = { ...document, frames: document.frames.slice(), cels: new Map(document.cels) };
  for (const edit of edits) edit.do(edited);
  const steps: HistoryCommand[] = [];
  for (const span of document.tweens) {
    if (!sourceCelsReplaced(document, edited, span)) continue;
    const pixels = rederiveTweenSpan(edited, span, tweenSourcePixels(edited, span));
    if (typeof pixels === 'string') return pixels;
    steps.push(...pixels);
  }
  return steps;
}

function sourceCelsReplaced(before: Document, after: Document, span: TweenSpan): boolean {
  const sourceFrames = [span.fromFrameId, ...(span.loop ? frameIdsBetween(span.loop, after.frames) : [])];
  return sourceFrames.some((frameId) => getCel(before, span.layerId, frameId) !== getCel(after, span.layerId, frameId));
}
