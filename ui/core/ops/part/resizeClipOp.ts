import { compositeCommand } from '../../document/compositeCommand';
import type { HistoryCommand } from '../../document/historyCommand';
import type { Layer } from '../../document/layer';
import { movedPlacement, withPlacements } from '../../document/movedPlacements';
import { setLayersCommand } from '../../document/snapshotCommands';
import { createClipView } from '../../raster/clipView';
import { scopeCommandToClip } from '../clipViewWriteBack';
import { canvasResizeParams } from '../document/canvasResizeParams';
import { canvasResizeCommand } from '../document/resizeCanvasOp';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';

/**
 * Resizes a part's paper without moving anything on the stage: the part's
 * canvas is resized as the document's would be (its own placements move
 * with its artwork), and every placement of the part, on the root and in
 * the other parts, moves back by the offset. One step in all.
 */
export function resizeClipOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const clipId = opField(op, 'clipId');
  const view = typeof clipId === 'string' ? createClipView(document, clipId) : null;
  if (!view) return opFailure(`unknown clip: ${plainValueText(clipId)}`);
  const resize = canvasResizeParams(op);
  if (typeof resize === 'string') return opFailure(resize);
  const resizeStep = canvasResizeCommand(view, resize);
  if (!resizeStep) return { ok: true, changed: 0 };

  const steps: HistoryCommand[] = [scopeCommandToClip(clipId as string, resizeStep)];
  const { offsetX, offsetY } = resize;
  if (offsetX !== 0 || offsetY !== 0) {
    const moveBack = (layers: Layer[]) =>
      withPlacements(
        layers,
        (placement) => movedPlacement(placement, -offsetX, -offsetY),
        (placement) => placement.clipId === clipId,
      );
    const rootAfter = moveBack(document.layers);
    if (rootAfter !== document.layers) steps.push(setLayersCommand(document.layers, rootAfter, 'resizeClip'));
    for (const clip of document.clips) {
      const after = clip.id === clipId ? clip.layers : moveBack(clip.layers);
      if (after !== clip.layers)
        steps.push(scopeCommandToClip(clip.id, setLayersCommand(clip.layers, after, 'resizeClip')));
    }
  }
  target.apply(steps.length === 1 ? steps[0] : compositeCommand(steps, 'resizeClip'));
  return { ok: true, changed: 0 };
}
