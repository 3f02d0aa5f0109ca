import { formatHexColor } from '../../document/color';
import type { Ramp } from '../../document/ramp';
import { removalIndexMap } from '../../document/paletteIndexMap';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { checkPaletteIndex } from './checkPaletteIndex';
import { countSlotUsage } from './documentImages';
import { mergeTargetParam } from './mergeTargetParam';
import { slotOrderStep } from './slotOrderStep';

/** The ramps without the removed slot, later slots one down; a ramp left with one slot is gone. */
function rampsWithoutSlot(ramps: readonly Ramp[], removed: number): Ramp[] {
  return ramps
    .map((ramp) => ({
      ...ramp,
      indices: ramp.indices.filter((slot) => slot !== removed).map((slot) => (slot > removed ? slot - 1 : slot)),
    }))
    .filter((ramp) => ramp.indices.length >= 2);
}

/**
 * Deletes a slot and moves every later slot down by one, rewriting the
 * pixels of the document and its parts so that every other colour looks the
 * same. Pixels of the removed slot are refused, cleared or merged as
 * `onUsed` says.
 */
export function removePaletteColorOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const index = opField(op, 'index');
  const indexRefusal = checkPaletteIndex(doc, index);
  if (indexRefusal) return opFailure(indexRefusal);
  const removed = index as number;
  const used = countSlotUsage(doc, removed);
  let mergeTarget = 0;
  if (used > 0) {
    const given = opField(op, 'onUsed');
    const onUsed = given === undefined ? 'error' : given;
    if (onUsed === 'error') {
      const hex = formatHexColor(doc.palette.colors[removed]);
      return opFailure(
        `palette index ${removed} (${hex}) is used by ${used} pixels \u2014 pass onUsed:'clear' or onUsed:{mergeTo}`,
      );
    }
    const merge = mergeTargetParam(doc.palette, onUsed, removed);
    if (typeof merge === 'string') return opFailure(merge);
    mergeTarget = merge;
  }
  const map = removalIndexMap(doc.palette.colors.length, removed, mergeTarget);
  const step = slotOrderStep(
    doc,
    map,
    (list) => list.filter((_, slot) => slot !== removed),
    rampsWithoutSlot(doc.ramps, removed),
    'removePaletteColor',
  );
  target.apply(step.command);
  return { ok: true, changed: used };
}
