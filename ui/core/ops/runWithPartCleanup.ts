import { dropUnreferencedClipsCommand } from '../document/clipCommands';
import { unreferencedClipIds } from '../document/clipGraph';
import { compositeCommand } from '../document/compositeCommand';
import { alreadyAppliedCommand } from './alreadyAppliedCommand';
import { collectingTarget } from './collectingTarget';
import { opName, opNameValue, type Op } from './op';
import { opFailure, type OpResult } from './opResult';
import type { OpTarget } from './opTarget';
import { plainValueText } from '../document/plainValueText';

/**
 * Runs the op's executor on a collecting target and records what it did as
 * one step, together with dropping the parts that nothing places any more,
 * so that one undo brings both back. An executor that breaks off with an
 * exception has its applied steps taken back and fails as a whole.
 */
export function runWithPartCleanup(target: OpTarget, op: Op, run: (target: OpTarget) => OpResult): OpResult {
  const collecting = collectingTarget(target.doc, target);
  let result: OpResult;
  try {
    result = run(collecting);
  } catch (error) {
    collecting.undoCollected();
    const reason = error instanceof Error ? error.message : plainValueText(error);
    return opFailure(`op '${plainValueText(opNameValue(op))}' failed: ${reason}`);
  }
  if (!result.ok) {
    // No executor applies a step before it fails; should one do so, it is taken back.
    collecting.undoCollected();
    return result;
  }
  if (target.doc.clips.length > 0 && unreferencedClipIds(target.doc).length > 0) {
    collecting.apply(dropUnreferencedClipsCommand());
  }
  const steps = collecting.collected;
  if (steps.length === 1) target.apply(alreadyAppliedCommand(steps[0]));
  else if (steps.length > 1) target.apply(alreadyAppliedCommand(compositeCommand(steps, opName(op))));
  return result;
}
