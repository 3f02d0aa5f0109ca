import type { HistoryCommand } from '../document/historyCommand';

/**
 * Wraps a step whose work is already on the document, so that recording it
 * through a history's apply does not do the work twice: the first do does
 * nothing, every later do (a redo) runs the step again.
 */
export function alreadyAppliedCommand(command: HistoryCommand): HistoryCommand {
  let firstDoPending = true;
  return {
    name: command.name,
    do(document) {
      if (firstDoPending) {
        firstDoPending = false;
        return;
      }
      command.do(document);
    },
    undo(document) {
      firstDoPending = false;
      command.undo(document);
    },
  };
}
