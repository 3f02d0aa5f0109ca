import { executeOp } from './executeOp';
import { opName, opNameValue, type Op } from './op';
import type { OpResult } from './opResult';
import { opFailure } from './opResult';
import type { OpTarget } from './opTarget';
import { documentOpsInsidePart, partScopableOps } from './partScopes';
import { plainValueText } from '../document/plainValueText';

/**
 * An op sent while the user edits inside a part, run on the root: layer,
 * frame and cel ops are scoped into the part, resizing the canvas resizes the
 * part's paper, palette and library ops act on the whole document, and
 * everything else is refused until the user leaves the part.
 */
export function runInsidePart(root: OpTarget, clipId: string, op: Op): OpResult {
  const name = opName(op);
  if (name === 'addLayer') return executeOp(root, { ...op, intoClipId: clipId });
  if (name === 'resizeCanvas') {
    const others = Object.entries(op).filter(([key]) => key !== 'op' && key !== 'clipId');
    return executeOp(root, { ...Object.fromEntries(others), op: 'resizeClip', clipId });
  }
  if (partScopableOps.has(name)) return executeOp(root, { ...op, clipId });
  if (documentOpsInsidePart.has(name)) return executeOp(root, op);
  return opFailure(
    `op '${plainValueText(opNameValue(op))}' is not available inside a part \u2014 leave the part first`,
  );
}
