import { moveIndexMap } from '../../document/paletteIndexMap';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { checkPaletteIndex } from './checkPaletteIndex';
import { slotOrderStep } from './slotOrderStep';

/**
 * Moves a slot to another position, the slots between shifting by one; the
 * pixels, ramps, variants, names and cells follow, so nothing looks different.
 */
export function movePaletteColorOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const from = opField(op, 'from');
  const to = opField(op, 'to');
  const refusal = checkPaletteIndex(doc, from) ?? checkPaletteIndex(doc, to);
  if (refusal) return opFailure(refusal);
  const source = from as number;
  const destination = to as number;
  if (source === destination) return { ok: true, changed: 0, index: destination };
  const map = moveIndexMap(doc.palette.colors.length, source, destination);
  const rampsAfter = doc.ramps.map((ramp) => ({ ...ramp, indices: ramp.indices.map((slot) => map[slot] ?? slot) }));
  const step = slotOrderStep(
    doc,
    map,
    (list) => {
      const moved = list.slice();
      moved.splice(destination, 0, ...moved.splice(source, 1));
      return moved;
    },
    rampsAfter,
    'movePaletteColor',
  );
  target.apply(step.command);
  return { ok: true, changed: step.changed, index: destination };
}
