import { formatHexColor } from '../../document/color';
import { indexOfColor } from '../../document/paletteColorLookup';
import { setPaletteCommand } from '../../document/snapshotCommands';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { checkPaletteIndex } from './checkPaletteIndex';
import { countSlotUsage } from './documentImages';
import { visibleColorParam } from './visibleColorParam';

/** Recolours one slot: every pixel of it, in every frame, layer and part, shows the new colour. */
export function setPaletteColorOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const index = opField(op, 'index');
  const indexRefusal = checkPaletteIndex(doc, index);
  if (indexRefusal) return opFailure(indexRefusal);
  const slot = index as number;
  const given = opField(op, 'color');
  const color = visibleColorParam(given);
  if (color === null) {
    return opFailure(`invalid color: ${plainValueText(given)} (to free a slot use removePaletteColor)`);
  }
  const colors = doc.palette.colors;
  if (colors[slot] === color) return { ok: true, changed: 0, index: slot };
  const holder = indexOfColor(doc.palette, color);
  if (holder >= 0) {
    return opFailure(
      `color ${formatHexColor(color)} is already at palette index ${holder} \u2014 merge via removePaletteColor {mergeTo}`,
    );
  }
  const after = colors.slice();
  after[slot] = color;
  target.apply(setPaletteCommand(colors, after));
  return { ok: true, changed: countSlotUsage(doc, slot), index: slot };
}
