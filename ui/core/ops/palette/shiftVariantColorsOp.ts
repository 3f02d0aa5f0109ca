import { listVariants, shiftedVariantColors, variantOverrides } from '../../document/paletteVariant';
import { setVariantsCommand } from '../../document/snapshotCommands';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { slotHistogram } from './documentImages';
import { resolveShiftTarget } from './resolveShiftTarget';
import { variantParam } from './variantParam';

/** A delta parameter: absent or null is 0; anything else must be a finite number. */
function deltaParam(value: unknown): number | null {
  if (value === undefined || value === null) return 0;
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
}

/**
 * Shifts the colours a variant shows for some slots by a relative hue,
 * saturation and lightness, storing the results as its overrides; the base
 * palette never changes. `changed` counts the pixels of the slots whose
 * override changed.
 */
export function shiftVariantColorsOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const variant = variantParam(doc, opField(op, 'variantId'));
  if (typeof variant === 'string') return opFailure(variant);
  const [dh, ds, dl] = (['dh', 'ds', 'dl'] as const).map((key) => deltaParam(opField(op, key)));
  if (dh === null || ds === null || dl === null) return opFailure('dh/ds/dl must be finite numbers');
  const given = opField(op, 'target');
  const slots = resolveShiftTarget(doc, given === undefined ? 'all' : given);
  if (typeof slots === 'string') return opFailure(slots);
  const result = { ok: true as const, variantId: variant.id };
  if (dh === 0 && ds === 0 && dl === 0) return { ...result, changed: 0 };

  const before = variantOverrides(doc.palette, variant);
  const after = shiftedVariantColors(doc.palette, variant, slots, dh, ds, dl);
  const histogram = slotHistogram(doc);
  let entriesChanged = 0;
  let changed = 0;
  for (let slot = 0; slot < after.length; slot++) {
    if (after[slot] === before[slot]) continue;
    entriesChanged++;
    changed += histogram[slot];
  }
  if (entriesChanged === 0) return { ...result, changed: 0 };
  const variants = listVariants(doc.palette);
  const variantsAfter = variants.map((entry) => (entry === variant ? { ...entry, colors: after } : entry));
  target.apply(setVariantsCommand(variants, variantsAfter));
  return { ...result, changed };
}
