import { listVariants } from '../../document/paletteVariant';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { checkVariantName } from './checkVariantName';
import { variantParam } from './variantParam';

/** Renames a variant and/or moves it to another place in the list; not an undo step. */
export function setVariantOp(target: OpTarget, op: Op): OpResult {
  const { palette } = target.doc;
  const variant = variantParam(target.doc, opField(op, 'variantId'));
  if (typeof variant === 'string') return opFailure(variant);
  let name = variant.name;
  const givenName = opField(op, 'name');
  if (givenName !== undefined) {
    const named = checkVariantName(palette, givenName, variant.id);
    if (typeof named === 'string') return opFailure(named);
    name = named.name;
  }
  const variants = listVariants(palette).slice();
  const from = variants.indexOf(variant);
  let order = from;
  const given = opField(op, 'order');
  if (given !== undefined) {
    if (typeof given !== 'number' || !Number.isInteger(given) || given < 0 || given >= variants.length) {
      return opFailure(`order out of range: ${plainValueText(given)} (0..${variants.length - 1})`);
    }
    order = given;
  }
  variants.splice(from, 1);
  variants.splice(order, 0, { ...variant, name });
  palette.variants = variants;
  return { ok: true, changed: 0, variantId: variant.id };
}
