import type { Document } from '../document/document';
import type { HistoryCommand } from '../document/historyCommand';
import { unrecordedEditHooks, type OpTarget } from './opTarget';

export interface CollectingTarget extends OpTarget {
  /** The steps applied so far, in order, none recorded yet. */
  readonly collected: HistoryCommand[];
  /** Takes back the collected steps, newest first; used when an op breaks off midway. */
  undoCollected(): void;
}

/**
 * A target that runs each step at once and keeps it instead of recording it;
 * edits made without a step are passed on to the outer target, when given.
 */
export function collectingTarget(doc: Document, outer?: OpTarget): CollectingTarget {
  const collected: HistoryCommand[] = [];
  return {
    doc,
    ...(outer && unrecordedEditHooks(outer)),
    collected,
    apply(command) {
      command.do(doc);
      collected.push(command);
    },
    undoCollected() {
      for (let i = collected.length - 1; i >= 0; i--) collected[i].undo(doc);
      collected.length = 0;
    },
  };
}
