import { mirrorHalfDirections, mirrorHalfPixels, type MirrorHalfDirection } from '../../raster/mirrorHalf';
import { commitCelPixels } from '../commitCelPixels';
import { hasOpKey, opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { drawTargetCel } from './drawTarget';
import { symmetryAxes } from './symmetryAxes';

function isDirection(value: unknown): value is MirrorHalfDirection {
  return mirrorHalfDirections.some((direction) => direction === value);
}

/** Folds one half of the cel onto the other across the symmetry axis (the canvas centre by default). */
export function mirrorHalfOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const direction = opField(op, 'direction');
  if (!isDirection(direction)) {
    return opFailure(`unknown direction: ${plainValueText(direction)} (expected ${mirrorHalfDirections.join(' | ')})`);
  }
  const { width, height } = target.doc;
  const axes = hasOpKey(op, 'symmetry') ? symmetryAxes(opField(op, 'symmetry'), width, height) : { ax2: width, by2: height };
  if (typeof axes === 'string') return opFailure(axes);
  return { ok: true, changed: commitCelPixels(target, cel, mirrorHalfPixels(cel.pixels, width, height, axes, direction)) };
}
