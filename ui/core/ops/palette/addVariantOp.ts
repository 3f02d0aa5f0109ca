import { newId } from '../../document/recordId';
import { listVariants, maxPaletteVariants, variantOverrides, type PaletteVariant } from '../../document/paletteVariant';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { checkVariantName } from './checkVariantName';
import { variantParam } from './variantParam';

/**
 * Appends a variant that overrides nothing, or a copy of another's overrides;
 * the active variant stays. Not an undo step.
 */
export function addVariantOp(target: OpTarget, op: Op): OpResult {
  const { palette } = target.doc;
  const named = checkVariantName(palette, opField(op, 'name'));
  if (typeof named === 'string') return opFailure(named);
  const variants = listVariants(palette);
  if (variants.length >= maxPaletteVariants) return opFailure(`palette variant limit reached (${maxPaletteVariants})`);
  const from = opField(op, 'from');
  let colors: PaletteVariant['colors'] = [];
  if (from !== undefined) {
    const source = variantParam(target.doc, from);
    if (typeof source === 'string') return opFailure(source);
    colors = variantOverrides(palette, source);
  }
  const variant: PaletteVariant = { id: newId('variant'), name: named.name, colors };
  palette.variants = [...variants, variant];
  return { ok: true, changed: 0, variantId: variant.id };
}
