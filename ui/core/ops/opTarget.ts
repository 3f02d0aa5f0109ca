import type { Document } from '../document/document';
import type { History } from '../document/history';
import type { HistoryCommand } from '../document/historyCommand';
import type { IdentifiedRecord } from '../document/recordListEdits';

/** What an op runs against. */
export interface OpTarget {
  /** The document the op reads and changes (a part's view when it runs inside a part). */
  readonly doc: Document;
  /** Runs the step's do on `doc` and records it, or collects it. */
  apply(command: HistoryCommand): void;
  /** Notes an unrecorded edit: the owning history only advances its revision. */
  touch?(): void;
  /**
   * Announces that the op is about to change this record, list or cel map in
   * a way that no step's undo gives back exactly: in place without a step,
   * or, for a cel map, by a link, whose undo leaves the cels it created. A
   * transaction keeps a copy to put back should a later op fail. A record is
   * announced with the list that holds it by id, for a step's undo may put a
   * copy of it there.
   */
  willEditInPlace?(record: object, heldIn?: readonly IdentifiedRecord[]): void;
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

/** What a target that wraps this one passes on of it for edits made without a step, bound to it. */
export function unrecordedEditHooks(target: OpTarget): Pick<OpTarget, 'touch' | 'willEditInPlace'> {
  const hooks: Pick<OpTarget, 'touch' | 'willEditInPlace'> = {};
  if (target.touch) hooks.touch = target.touch.bind(target);
  if (target.willEditInPlace) hooks.willEditInPlace = target.willEditInPlace.bind(target);
  return hooks;
}

export function isInsidePart(target: OpTarget): target is InsidePartTarget {
  return target.clipRoot !== undefined && target.clipId !== undefined;
}
