import { retainedBytesOf, type HistoryCommand } from './historyCommand';

/** Several steps as one: done in list order, undone in reverse. */
export function compositeCommand(commands: readonly HistoryCommand[], name = 'composite'): HistoryCommand {
  const steps = commands.slice();
  return {
    name,
    do(document) {
      for (const step of steps) step.do(document);
    },
    undo(document) {
      for (let i = steps.length - 1; i >= 0; i--) steps[i].undo(document);
    },
    retainedBytes() {
      let bytes = 0;
      for (const step of steps) bytes += retainedBytesOf(step);
      return bytes;
    },
  };
}
