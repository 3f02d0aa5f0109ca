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
}
