import { newId } from '../../document/recordId';
import type { Slice } from '../../document/slice';
import { hasOpKey, opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { sliceBoxError, sliceExportError, sliceNameCheck, type SliceBox } from './sliceFields';

/** Adds a named rectangle; an unrecorded edit. */
export function addSliceOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const name = sliceNameCheck(document, opField(op, 'name'));
  if (typeof name === 'string') return opFailure(name);
  const box = { x: opField(op, 'x'), y: opField(op, 'y'), w: opField(op, 'w'), h: opField(op, 'h') };
  const boxError = sliceBoxError(box);
  if (boxError !== null) return opFailure(boxError);
  const exported = hasOpKey(op, 'export') ? opField(op, 'export') : true;
  const exportError = sliceExportError(exported);
  if (exportError !== null) return opFailure(exportError);
  const slice: Slice = { id: newId('slice'), name: name.name, ...(box as SliceBox), export: exported as boolean };
  document.slices = [...document.slices, slice];
  return { ok: true, changed: 0, sliceId: slice.id };
}
