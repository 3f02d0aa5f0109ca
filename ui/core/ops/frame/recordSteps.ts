import { compositeCommand } from '../../document/compositeCommand';
import type { HistoryCommand } from '../../document/historyCommand';
import type { OpTarget } from '../opTarget';

/**
 * Records the op's steps as one undo step: a single step as it is, several
 * as a composite named after the op, none not at all.
 */
export function recordSteps(target: OpTarget, steps: readonly HistoryCommand[], opName: string): void {
  if (steps.length === 0) return;
  target.apply(steps.length === 1 ? steps[0] : compositeCommand(steps, opName));
}
