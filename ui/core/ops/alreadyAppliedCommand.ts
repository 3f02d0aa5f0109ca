import type { Document } from '../document/document';
import { retainedBytesOf, type HistoryCommand } from '../document/historyCommand';

/** The wrapper as one small object, as a transaction of many ops keeps one per op. */
class AlreadyApplied implements HistoryCommand {
  readonly name: string;
  private firstDoPending = true;

  constructor(private readonly command: HistoryCommand) {
    this.name = command.name;
  }

  do(document: Document): void {
    if (this.firstDoPending) {
      this.firstDoPending = false;
      return;
    }
    this.command.do(document);
  }

  undo(document: Document): void {
    this.firstDoPending = false;
    this.command.undo(document);
  }

  retainedBytes(): number {
    return retainedBytesOf(this.command);
  }
}

/**
 * Wraps a step whose work is already on the document, so that recording it
 * through a history's apply does not do the work twice: the first do does
 * nothing, every later do (a redo) runs the step again.
 */
export function alreadyAppliedCommand(command: HistoryCommand): HistoryCommand {
  return new AlreadyApplied(command);
}
