import { flipPixelsInMask } from '../../raster/flipPixelsInMask';
import { commitCelPixels } from '../commitCelPixels';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { resolveOptionalMask } from '../resolveOptionalMask';
import { drawTargetCel } from './drawTarget';

/** Mirrors the cel's pixels, or the masked ones inside the mask's bounding box. */
export function flipPixelsOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const axis = opField(op, 'axis');
  if (axis !== 'x' && axis !== 'y') return opFailure(`unknown axis: ${plainValueText(axis)} (expected x | y)`);
  const { width, height } = target.doc;
  const mask = resolveOptionalMask(opField(op, 'mask'), width, height, target.doc);
  if (typeof mask === 'string') return opFailure(mask);
  return { ok: true, changed: commitCelPixels(target, cel, flipPixelsInMask(cel.pixels, width, height, axis, mask)) };
}
