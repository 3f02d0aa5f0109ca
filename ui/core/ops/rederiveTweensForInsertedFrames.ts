import type { Cel, Document, Frame } from '../document/document';
import { frameIdsBetween } from '../document/frameRange';
import type { HistoryCommand } from '../document/historyCommand';
import { tweenSourcePixels } from '../raster/tweenSource';
import { rederiveTweenSpan } from './rederiveTweenSpan';

/**
 * The steps that re-derive the spans that frames about to be inserted at
 * `index` fall into (between a span's ends or into its loop range), reading
 * the inserted cels in place of stored ones; or the message of the first
 * span that cannot be derived in the new order.
 */
export function rederiveTweensForInsertedFrames(
  document: Document,
  insertedFrames: readonly Frame[],
  insertedCels: readonly Cel[],
  index: number,
): HistoryCommand[] | string {
  if (document.tweens.length === 0) return [];
  const order = [...document.frames.slice(0, index), ...insertedFrames, ...document.frames.slice(index)];
  const position = new Map(order.map((frame, at) => [frame.id, at]));
  const inserted = new Set(insertedFrames.map((frame) => frame.id));
  const commands: HistoryCommand[] = [];
  for (const span of document.tweens) {
    const from = position.get(span.fromFrameId);
    const to = position.get(span.toFrameId);
    if (from === undefined || to === undefined) continue;
    const low = Math.min(from, to);
    const high = Math.max(from, to);
    const loopFrames = span.loop ? frameIdsBetween(span.loop, order) : [];
    const touched =
      loopFrames.some((frameId) => inserted.has(frameId)) ||
      order.slice(low + 1, high).some((frame) => inserted.has(frame.id));
    if (!touched) continue;
    const overrides = new Map<string, Uint8Array>();
    for (const cel of insertedCels) if (cel.layerId === span.layerId) overrides.set(cel.frameId, cel.pixels);
    const steps = rederiveTweenSpan(document, span, tweenSourcePixels(document, span), order, overrides);
    if (typeof steps === 'string') return steps;
    commands.push(...steps);
  }
  return commands;
}
