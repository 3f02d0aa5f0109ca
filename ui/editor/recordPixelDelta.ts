import { compositeCommand } from '../core/document/compositeCommand';
import type { History } from '../core/document/history';
import { pixelDeltaCommand } from '../core/document/pixelCommands';
import { rederiveTweensForCel } from '../core/ops/rederiveTweensForCel';

/**
 * Records pixels already written into a cel as one undo step. Tween spans
 * that read the cel are derived again now, and their frames join the same
 * step ("pixelDelta+tween"), so undoing the drawing also restores them.
 */
export function recordPixelDelta(
  editor: History,
  layerId: string,
  frameId: string,
  indices: ArrayLike<number>,
  before: ArrayLike<number>,
  after: ArrayLike<number>,
): void {
  const command = pixelDeltaCommand(layerId, frameId, indices, before, after);
  const spanSteps = rederiveTweensForCel(editor.doc, layerId, frameId);
  if (spanSteps.length === 0) {
    editor.pushApplied(command);
    return;
  }
  for (const step of spanSteps) step.do(editor.doc);
  editor.pushApplied(compositeCommand([command, ...spanSteps], 'pixelDelta+tween'));
}
