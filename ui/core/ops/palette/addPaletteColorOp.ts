import { formatHexColor } from '../../document/color';
import { paletteSlotLimit } from '../../document/palette';
import { indexOfColor } from '../../document/paletteColorLookup';
import { setPaletteCommand } from '../../document/snapshotCommands';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { visibleColorParam } from './visibleColorParam';

/** Appends a colour as a new, unnamed slot in the tray. */
export function addPaletteColorOp(target: OpTarget, op: Op): OpResult {
  const { doc } = target;
  const given = opField(op, 'color');
  const color = visibleColorParam(given);
  if (color === null) return opFailure(`invalid color: ${plainValueText(given)}`);
  const existing = indexOfColor(doc.palette, color);
  if (existing >= 0) return opFailure(`color ${formatHexColor(color)} is already at palette index ${existing}`);
  const colors = doc.palette.colors;
  if (colors.length >= paletteSlotLimit) return opFailure('palette is full (255 opaque colors): remove a color first');
  target.apply(setPaletteCommand(colors, [...colors, color]));
  return { ok: true, changed: 0, index: colors.length };
}
