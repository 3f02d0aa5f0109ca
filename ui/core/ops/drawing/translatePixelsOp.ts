import { shiftPixels } from '../../raster/shiftPixels';
import { commitCelPixels } from '../commitCelPixels';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { resolveOptionalMask } from '../resolveOptionalMask';
import { drawTargetCel } from './drawTarget';
import { validateWrapParam } from './validateWrapParam';

/** Moves the cel's opaque pixels (the masked ones) by whole pixels, rolling round on wrapping axes. */
export function translatePixelsOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const dx = opField(op, 'dx');
  const dy = opField(op, 'dy');
  if (!Number.isInteger(dx) || !Number.isInteger(dy)) {
    return opFailure(`dx/dy must be integers, got: (${plainValueText(dx)}, ${plainValueText(dy)})`);
  }
  const { width, height } = target.doc;
  const mask = resolveOptionalMask(opField(op, 'mask'), width, height, target.doc);
  if (typeof mask === 'string') return opFailure(mask);
  const wrap = validateWrapParam(opField(op, 'wrap'));
  if (typeof wrap === 'string') return opFailure(wrap);
  const moved = shiftPixels(cel.pixels, width, height, dx as number, dy as number, mask, wrap.mode);
  return { ok: true, changed: commitCelPixels(target, cel, moved) };
}
