import { getCel } from '../../document/cel';
import { removeCelsCommand } from '../../document/celCommands';
import { celEditRefusal } from '../../document/celEditRefusal';
import type { Cel } from '../../document/document';
import { isOpFailure } from '../layer/layerParams';
import { layerLockRefusal } from '../layerLockRefusal';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { celLayer } from './celLayerParams';
import { listedFrames } from './frameParams';
import { recordSteps } from './recordSteps';
import { rederiveTweensAfterCelEdits } from './rederiveTweensAfterCelEdits';

/**
 * Removes the layer's cels at the listed frames, those that show anything;
 * a cleared cel leaves its link group. Spans reading a cleared cel follow.
 */
export function clearCelsOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const layer = celLayer(document, op, 'layerId');
  if (isOpFailure(layer)) return layer;
  const listed = listedFrames(document, op, 'clearCels', false);
  if (isOpFailure(listed)) return listed;
  const refusal =
    layerLockRefusal(document, layer) ??
    listed.ids.map((frameId) => celEditRefusal(document, layer.id, frameId)).find(Boolean);
  if (refusal) return opFailure(refusal);
  const cleared = listed.ids
    .map((frameId) => getCel(document, layer.id, frameId))
    .filter((cel): cel is Cel => cel !== undefined && cel.pixels.some((pixel) => pixel !== 0));
  if (cleared.length === 0) return { ok: true, changed: 0 };
  const removal = removeCelsCommand(cleared);
  const rederived = rederiveTweensAfterCelEdits(document, [removal]);
  if (typeof rederived === 'string') return opFailure(rederived);
  recordSteps(target, [removal, ...rederived], 'clearCels');
  return { ok: true, changed: cleared.length };
}
