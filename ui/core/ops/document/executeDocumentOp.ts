import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { runOpFromTable } from '../runOpFromTable';
import { addSliceOp } from './addSliceOp';
import { deleteSelectionOp } from './deleteSelectionOp';
import { deleteSliceOp } from './deleteSliceOp';
import { renameSelectionOp } from './renameSelectionOp';
import { resizeCanvasOp } from './resizeCanvasOp';
import { saveSelectionOp } from './saveSelectionOp';
import { scaleDocumentOp } from './scaleDocumentOp';
import { setDocMetaOp } from './setDocMetaOp';
import { setSliceOp } from './setSliceOp';
import { setTileModeOp } from './setTileModeOp';

type DocumentOp = (target: OpTarget, op: Op) => OpResult;

/** The ops on the whole document: slices, saved selections, meta, tile mode, canvas size and scale. */
const documentOps: ReadonlyMap<string, DocumentOp> = new Map<string, DocumentOp>([
  ['addSlice', addSliceOp],
  ['setSlice', setSliceOp],
  ['deleteSlice', deleteSliceOp],
  ['saveSelection', saveSelectionOp],
  ['renameSelection', renameSelectionOp],
  ['deleteSelection', deleteSelectionOp],
  ['setDocMeta', setDocMetaOp],
  ['setTileMode', setTileModeOp],
  ['resizeCanvas', resizeCanvasOp],
  ['scaleDocument', scaleDocumentOp],
]);

/** Runs one op on the whole document. */
export function executeDocumentOp(target: OpTarget, op: Op): OpResult {
  return runOpFromTable(documentOps, target, op);
}
