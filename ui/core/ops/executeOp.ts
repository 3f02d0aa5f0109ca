import { dispatchOp } from './dispatchOp';
import { hasOpKey, opField, opName, opNameValue, type Op } from './op';
import { opRegistryEntry } from './opRegistry';
import { opFailure, type OpResult } from './opResult';
import { isInsidePart, type OpTarget } from './opTarget';
import { partEditContext } from './partEditContext';
import { partScopableOps } from './partScopes';
import { plainValueText } from '../document/plainValueText';
import { runInsidePart } from './runInsidePart';
import { runWithPartCleanup } from './runWithPartCleanup';
import { validateOpParameters } from './validateOpParameters';

/**
 * Runs one op against the target: the inside-part rules, scoping into a part
 * by clipId or intoClipId, the parameter check, then the op's executor. A
 * failure changes nothing and does not move the revision; a success always
 * advances it, even when nothing changed.
 */
export function executeOp(target: OpTarget, op: Op): OpResult {
  if (isInsidePart(target)) return runInsidePart(target.clipRoot, target.clipId, op);

  const name = opName(op);
  let scopedOp = op;
  let partId: string | undefined;
  const ownsClipId = opRegistryEntry(name)?.parameters.includes('clipId') ?? false;
  if (hasOpKey(op, 'clipId') && !ownsClipId) {
    const clipId = opField(op, 'clipId');
    if (typeof clipId !== 'string') return opFailure('clipId must be a string (ulo_describe.clips[].id)');
    if (!partScopableOps.has(name)) {
      return opFailure(
        `op '${plainValueText(opNameValue(op))}' cannot be scoped into a part (clipId) \u2014 it acts on the whole document`,
      );
    }
    partId = clipId;
    scopedOp = Object.fromEntries(Object.entries(op).filter(([key]) => key !== 'clipId'));
  }
  if (name === 'addLayer' && hasOpKey(op, 'intoClipId')) {
    const intoClipId = opField(op, 'intoClipId');
    if (typeof intoClipId !== 'string') return opFailure('intoClipId must be a string (ulo_describe.clips[].id)');
    partId = intoClipId;
  }

  const refusal = validateOpParameters(scopedOp);
  if (refusal !== undefined) return opFailure(refusal);

  const result = runWithPartCleanup(target, scopedOp, (runTarget) => {
    if (partId === undefined) return dispatchOp(runTarget, scopedOp);
    const context = partEditContext(runTarget, partId);
    return typeof context === 'string' ? opFailure(context) : dispatchOp(context, scopedOp);
  });
  if (result.ok) target.touch?.();
  return result;
}
