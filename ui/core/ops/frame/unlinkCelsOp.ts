import { celImageSwapCommand } from '../../document/pixelCommands';
import { isOpFailure, namedLayer } from '../layer/layerParams';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { unknownListedFrame } from './frameParams';
import { unlinkSwaps } from './unlinkSwaps';

/** Gives every listed cel of the layer that shares its image an image of its own. */
export function unlinkCelsOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const layer = namedLayer(document, op, 'layerId');
  if (isOpFailure(layer)) return layer;
  const frameIds = opField(op, 'frameIds');
  if (!Array.isArray(frameIds) || frameIds.length === 0) return opFailure('unlinkCels needs at least 1 frameId');
  const unknown = unknownListedFrame(document, frameIds);
  if (unknown) return unknown;
  const swaps = unlinkSwaps(document, layer.id, frameIds as string[]);
  if (swaps.length > 0) target.apply(celImageSwapCommand('unlinkCels', layer.id, swaps));
  return { ok: true, changed: swaps.length };
}
