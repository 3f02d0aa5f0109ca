import type { Jitter, RotateParams } from '../../document/deformer';
import { deformPixels } from '../../raster/deformPixels';
import { validateJitter } from '../../raster/validateDeformerParams';
import { commitCelPixels } from '../commitCelPixels';
import { hasOpKey, opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { resolveOptionalMask } from '../resolveOptionalMask';
import { drawTargetCel } from './drawTarget';

/** Turns the cel (or its masked pixels, laid over the rest) about the canvas centre. */
export function rotateLayerOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const { width, height } = target.doc;
  const degrees = opField(op, 'degrees');
  if (typeof degrees !== 'number' || !Number.isFinite(degrees)) return opFailure(`invalid angle: ${plainValueText(degrees)}`);
  const params: RotateParams = { kind: 'rotate', degrees };
  if (hasOpKey(op, 'jitter')) {
    const refusal = validateJitter(opField(op, 'jitter'));
    if (refusal !== null) return opFailure(refusal);
    params.jitter = opField(op, 'jitter') as Jitter;
  }
  const mask = resolveOptionalMask(opField(op, 'mask'), width, height, target.doc);
  if (typeof mask === 'string') return opFailure(mask);
  return { ok: true, changed: commitCelPixels(target, cel, deformPixels(cel.pixels, width, height, params, mask)) };
}
