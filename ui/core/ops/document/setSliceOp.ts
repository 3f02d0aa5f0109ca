import { hasOpKey, opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { sliceBoxError, sliceExportError, sliceNameCheck, type SliceBox } from './sliceFields';

/** Changes the given fields of a slice, all checked before any is set; an unrecorded edit. */
export function setSliceOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const sliceId = opField(op, 'sliceId');
  const slice = document.slices.find((candidate) => candidate.id === sliceId);
  if (!slice) return opFailure(`unknown slice: ${plainValueText(sliceId)}`);
  let name = slice.name;
  if (hasOpKey(op, 'name')) {
    const checked = sliceNameCheck(document, opField(op, 'name'), slice.id);
    if (typeof checked === 'string') return opFailure(checked);
    name = checked.name;
  }
  const merged = (field: keyof SliceBox) => opField(op, field) ?? slice[field];
  const box = { x: merged('x'), y: merged('y'), w: merged('w'), h: merged('h') };
  const boxError = sliceBoxError(box);
  if (boxError !== null) return opFailure(boxError);
  const exported = hasOpKey(op, 'export') ? opField(op, 'export') : slice.export;
  const exportError = sliceExportError(exported);
  if (exportError !== null) return opFailure(exportError);
  const updated = { ...slice, name, ...(box as SliceBox), export: exported as boolean };
  document.slices = document.slices.map((candidate) => (candidate === slice ? updated : candidate));
  return { ok: true, changed: 0, sliceId: slice.id };
}
