import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';

/** Removes a saved selection; an unrecorded edit. */
export function deleteSelectionOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const selectionId = opField(op, 'selectionId');
  const selections = document.selections ?? [];
  if (!selections.some((selection) => selection.id === selectionId)) {
    return opFailure(`unknown selection: ${plainValueText(selectionId)}`);
  }
  document.selections = selections.filter((selection) => selection.id !== selectionId);
  return { ok: true, changed: 0 };
}
