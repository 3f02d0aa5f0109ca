import type { Document } from './document';

/**
 * One undoable step. It carries its payload in itself; `undo` reverses
 * exactly what `do` did when the document is in the state `do` left, and a
 * step can be done and undone any number of times. The name only describes it.
 */
export interface HistoryCommand {
  name: string;
  do(document: Document): void;
  undo(document: Document): void;
  /**
   * About how many bytes of pixels the step keeps that the document may not
   * hold itself, as it stands now (it may change as the step is done and
   * undone); a step without pixels leaves it out. The history keeps its
   * steps within a byte budget by it.
   */
  retainedBytes?(): number;
}

/** The bytes a step keeps, 0 for one that does not say. */
export function retainedBytesOf(command: HistoryCommand): number {
  return command.retainedBytes?.() ?? 0;
}
