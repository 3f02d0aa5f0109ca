import { slotNames } from '../../document/palette';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { checkPaletteIndex } from './checkPaletteIndex';

const maxSlotNameLength = 64;

/** Names a slot, or clears its name with an empty text; not an undo step. */
export function setPaletteColorNameOp(target: OpTarget, op: Op): OpResult {
  const { palette } = target.doc;
  const index = opField(op, 'index');
  const indexRefusal = checkPaletteIndex(target.doc, index);
  if (indexRefusal) return opFailure(indexRefusal);
  const given = opField(op, 'name');
  if (typeof given !== 'string') return opFailure('name must be a string ("" clears the name)');
  const name = given.trim();
  if (name.length > maxSlotNameLength) return opFailure(`name too long (max ${maxSlotNameLength} characters)`);
  const names = slotNames(palette);
  names[index as number] = name === '' ? null : name;
  palette.names = names;
  return { ok: true, changed: 0, index };
}
