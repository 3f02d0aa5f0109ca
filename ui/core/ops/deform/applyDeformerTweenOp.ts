import type { DeformerParams } from '../../document/deformer';
import type { Document } from '../../document/document';
import { interpolateDeformerParams } from '../../raster/interpolateDeformerParams';
import { fieldsOf } from '../../raster/uncheckedFields';
import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { resolveDeformerParams } from '../resolveDeformerParams';
import { warpCelOp } from './warpCelOp';

/** One end of the tween: {deformerId} or {params}; anything else names neither. */
function resolvePoseSource(document: Document, source: unknown): DeformerParams | string {
  const { deformerId, params } = fieldsOf(source);
  return resolveDeformerParams(document, deformerId, params);
}

/** Warps the cel with the pose the fraction t of the way between two poses; t is not clamped. */
export function applyDeformerTweenOp(target: OpTarget, op: Op): OpResult {
  return warpCelOp(target, op, () => {
    const t = opField(op, 't');
    if (typeof t !== 'number' || !Number.isFinite(t)) return `invalid t: ${plainValueText(t)}`;
    const from = resolvePoseSource(target.doc, opField(op, 'from'));
    if (typeof from === 'string') return from;
    const to = resolvePoseSource(target.doc, opField(op, 'to'));
    if (typeof to === 'string') return to;
    return interpolateDeformerParams(from, to, t) ?? 'cannot tween: deformer kinds or structure differ';
  });
}
