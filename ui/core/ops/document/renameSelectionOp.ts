import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { selectionNameCheck } from './selectionNameCheck';

/** Renames a saved selection; an unrecorded edit. */
export function renameSelectionOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const selectionId = opField(op, 'selectionId');
  const selections = document.selections ?? [];
  const selection = selections.find((candidate) => candidate.id === selectionId);
  if (!selection) return opFailure(`unknown selection: ${plainValueText(selectionId)}`);
  const name = selectionNameCheck(document, opField(op, 'name'), selection.id);
  if (typeof name === 'string') return opFailure(name);
  const renamed = { ...selection, name: name.name };
  document.selections = selections.map((candidate) => (candidate === selection ? renamed : candidate));
  return { ok: true, changed: 0, selectionId: selection.id };
}
