import type { Color } from '../../document/color';
import { listVariants, variantOverrides } from '../../document/paletteVariant';
import { setVariantsCommand } from '../../document/snapshotCommands';
import { plainValueText } from '../../document/plainValueText';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { checkPaletteIndex } from './checkPaletteIndex';
import { countSlotUsage } from './documentImages';
import { variantParam } from './variantParam';
import { visibleColorParam } from './visibleColorParam';

/** The override a colour parameter asks for (null: the base colour shows), or the message that refuses it. */
function overrideParam(value: unknown): Color | null | string {
  if (value === null) return null;
  if (typeof value !== 'string') return 'color must be a hex string or null';
  return visibleColorParam(value) ?? `invalid color: ${plainValueText(value)} (null returns the slot to the base color)`;
}

/** Overrides one slot's colour in one variant, or returns it to the base colour. */
export function setVariantColorOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const variant = variantParam(doc, opField(op, 'variantId'));
  if (typeof variant === 'string') return opFailure(variant);
  const index = opField(op, 'index');
  const indexRefusal = checkPaletteIndex(doc, index);
  if (indexRefusal) return opFailure(indexRefusal);
  const slot = index as number;
  const override = overrideParam(opField(op, 'color'));
  if (typeof override === 'string') return opFailure(override);
  const result = { ok: true as const, variantId: variant.id, index: slot };
  const colors = variantOverrides(doc.palette, variant);
  if (colors[slot] === override) return { ...result, changed: 0 };
  colors[slot] = override;
  const variants = listVariants(doc.palette);
  target.apply(
    setVariantsCommand(
      variants,
      variants.map((entry) => (entry === variant ? { ...entry, colors } : entry)),
    ),
  );
  return { ...result, changed: countSlotUsage(doc, slot) };
}
