import type { Frame } from '../../document/document';
import type { HistoryCommand } from '../../document/historyCommand';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { recordSteps } from './recordSteps';
import { reorderRefusal } from './reorderRefusal';

/**
 * Moves frames into the new order when no span or band changes by it: the
 * tag updates first, then the move itself, as one undo step.
 */
export function recordFrameReorder(
  target: OpTarget,
  frames: readonly Frame[],
  moved: ReadonlySet<string>,
  move: HistoryCommand,
  opName: string,
): OpResult {
  const tagSteps = reorderRefusal(target.doc, frames, moved, opName);
  if (typeof tagSteps === 'string') return opFailure(tagSteps);
  recordSteps(target, [...tagSteps, move], opName);
  return { ok: true, changed: 0 };
}
