import { setFrameLayerOrderCommand } from '../../document/frameLayerOrderCommands';
import { findLayer } from '../../document/layerTree';
import { normalizeLayerOrder, sameLayerOrder } from '../../document/layerOrder';
import { isOpFailure } from '../layer/layerParams';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { namedFrame } from './frameParams';

/**
 * Declares the stacking order of a frame (and the frames after it up to the
 * next declaration); null takes the declaration away. Listed layers are
 * ranked among their siblings, unlisted ones keep their places.
 */
export function setFrameLayerOrderOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const frame = namedFrame(document, op, 'frameId');
  if (isOpFailure(frame)) return frame;
  const order = opField(op, 'order');
  if (order !== null && !Array.isArray(order)) {
    return opFailure('setFrameLayerOrder takes order: string[] (bottom\u2192top) or null');
  }
  if (order) {
    const unknown = order.findIndex((entry) => typeof entry !== 'string' || !findLayer(document, entry));
    if (unknown >= 0) return opFailure(`unknown layer: ${plainValueText(order[unknown])}`);
    const repeated = order.find((entry, index) => order.indexOf(entry) !== index);
    if (repeated !== undefined) return opFailure(`duplicate layer in order: ${plainValueText(repeated)}`);
  }
  const next = order ? normalizeLayerOrder(document.layers, order as string[]) : null;
  const present = frame.layerOrder ?? null;
  if (!sameLayerOrder(present, next)) target.apply(setFrameLayerOrderCommand(frame.id, present, next));
  return { ok: true, changed: 0, frameId: frame.id };
}
