import { listVariants } from '../../document/paletteVariant';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { variantParam } from './variantParam';

/** Removes a variant; the base colours show when it was the active one. Not an undo step. */
export function deleteVariantOp(target: OpTarget, op: Op): OpResult {
  const { palette } = target.doc;
  const variant = variantParam(target.doc, opField(op, 'variantId'));
  if (typeof variant === 'string') return opFailure(variant);
  palette.variants = listVariants(palette).filter((entry) => entry !== variant);
  if (palette.activeVariantId === variant.id) delete palette.activeVariantId;
  return { ok: true, changed: 0 };
}
