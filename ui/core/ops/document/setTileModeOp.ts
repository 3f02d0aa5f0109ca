import type { TileMode } from '../../document/document';
import { jsonValueText } from '../../document/plainValueText';
import { tileModes } from '../../raster/tileMode';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';

/** Sets the document's tile mode, or turns it off for null or none; an unrecorded edit. */
export function setTileModeOp(target: OpTarget, op: Op): OpResult {
  const tile = opField(op, 'tile');
  if (tile === undefined || tile === null) {
    delete target.doc.tile;
    return { ok: true, changed: 0 };
  }
  if (!tileModes.includes(tile as TileMode)) {
    return opFailure(`invalid tile mode: ${jsonValueText(tile)}. One of: ${tileModes.join(', ')}, or null to turn it off`);
  }
  target.doc.tile = tile as TileMode;
  return { ok: true, changed: 0 };
}
