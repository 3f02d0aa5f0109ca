import { compositeCommand } from '../core/document/compositeCommand';
import type { History } from '../core/document/history';
import type { HistoryCommand } from '../core/document/historyCommand';
import { appliedPixelDeltaCommand, type CelImage } from '../core/document/pixelCommands';
import { removingCreatedCel } from '../core/ops/removingCreatedCel';
import { rederiveTweensForCel } from '../core/ops/rederiveTweensForCel';

/**
 * Records pixels already written into a cel as one undo step. Tween spans
 * that read the cel are derived again now, and their frames join the same
 * step ("pixelDelta+tween"), so undoing the drawing also restores them.
 * `createdCel` is the cel the drawing had to make: undo takes it away again,
 * so the document (and its saved file) is exactly what it was.
 */
export function recordPixelDelta(
  editor: History,
  layerId: string,
  frameId: string,
  indices: ArrayLike<number>,
  before: ArrayLike<number>,
  after: ArrayLike<number>,
  createdCel?: CelImage,
): void {
  const delta = appliedPixelDeltaCommand(layerId, frameId, indices, before, after, createdCel);
  recordPixelStep(editor, layerId, frameId, createdCel ? removingCreatedCel(layerId, frameId, delta, true) : delta);
}

/** `recordPixelDelta` of a pixel step whose do already ran. */
export function recordPixelStep(editor: History, layerId: string, frameId: string, command: HistoryCommand): void {
  const spanSteps = rederiveTweensForCel(editor.doc, layerId, frameId);
  if (spanSteps.length === 0) {
    editor.pushApplied(command);
    return;
  }
  for (const step of spanSteps) step.do(editor.doc);
  editor.pushApplied(compositeCommand([command, ...spanSteps], 'pixelDelta+tween'));
}
