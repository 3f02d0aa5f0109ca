import type { Document } from '../document/document';
import type { History } from '../document/history';
import type { HistoryCommand } from '../document/historyCommand';

/** What an op runs against. */
export interface OpTarget {
  /** The document the op reads and changes (a part's view when it runs inside a part). */
  readonly doc: Document;
  /** Runs the step's do on `doc` and records it, or collects it. */
  apply(command: HistoryCommand): void;
  /** Notes an unrecorded edit: the owning history only advances its revision. */
  touch?(): void;
  /** Set while the user edits inside a part: the part's id. */
  readonly clipId?: string;
  /** Set while the user edits inside a part: the root document's history. */
  readonly clipRoot?: History;
}

/** The history used while editing inside a part, as the engine sees it. */
export interface InsidePartTarget extends OpTarget {
  readonly clipId: string;
  readonly clipRoot: History;
}

export function isInsidePart(target: OpTarget): target is InsidePartTarget {
  return target.clipRoot !== undefined && target.clipId !== undefined;
}
