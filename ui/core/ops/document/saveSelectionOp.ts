import { newId } from '../../document/recordId';
import type { SavedSelection } from '../../document/savedSelection';
import { resolveMaskSpec } from '../../raster/maskDefinition';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { selectionNameCheck } from './selectionNameCheck';

/** Saves a copy of a mask under a name; an unrecorded edit. */
export function saveSelectionOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const name = selectionNameCheck(document, opField(op, 'name'));
  if (typeof name === 'string') return opFailure(name);
  const resolved = resolveMaskSpec(opField(op, 'mask'), document.width, document.height, document);
  if (!resolved.ok) return opFailure(resolved.error);
  if (!resolved.mask.some((value) => value !== 0)) return opFailure('selection mask is empty');
  const selection: SavedSelection = { id: newId('sel'), name: name.name, mask: resolved.mask.slice() };
  document.selections = [...(document.selections ?? []), selection];
  return { ok: true, changed: 0, selectionId: selection.id };
}
