import { celKey, ensureCel, getCel } from '../core/document/cel';
import type { CanvasArea } from '../core/ops/canvasArea';
import { reusedCelCopy } from '../core/ops/drawing/reusedCelCopy';
import { applyPixelDiff } from '../core/ops/pixelDiffCommand';
import { removingCreatedCel } from '../core/ops/removingCreatedCel';
import type { EditingContext } from './editingContext';
import { recordPixelStep } from './recordPixelDelta';

/**
 * Changes a cel through a copy of it and records what changed as one step,
 * as `recordPixels` would: `edit` writes the new pixels into a copy of the
 * cel (a blank one when there is no cel), only inside `area` when one is
 * given; the pixels that differ are written into the cel and recorded as runs
 * (with the re-derived frames of the tween spans that read the cel), and the
 * view is refreshed. A cel the edit had to make goes again with its undo, or
 * at once when nothing changed. Answers how many pixels changed. A change of
 * millions of pixels so costs a few passes over byte arrays, never a list of
 * them.
 */
export function editCelThroughCopy(
  context: EditingContext,
  layerId: string,
  frameId: string,
  edit: (copy: Uint8Array) => void,
  area?: CanvasArea,
): number {
  const { document } = context;
  const existing = getCel(document, layerId, frameId);
  const cel = existing ?? ensureCel(document, layerId, frameId);
  const copy = reusedCelCopy(cel, area);
  edit(copy);
  const made = existing ? undefined : { imageId: cel.imageId, pixels: cel.pixels };
  const diff = applyPixelDiff(layerId, frameId, cel.pixels, copy, area, made);
  if (!diff) {
    if (!existing) document.cels.delete(celKey(layerId, frameId));
    return 0;
  }
  const step = made ? removingCreatedCel(layerId, frameId, diff.command, true) : diff.command;
  recordPixelStep(context.history, layerId, frameId, step);
  context.refresh();
  return diff.count;
}
