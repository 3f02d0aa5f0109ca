import type { Document } from '../document/document';
import type { HistoryCommand } from '../document/historyCommand';
import type { IdentifiedRecord } from '../document/recordListEdits';
import { keptState, putBack, type KeptState } from './keptState';
import type { OpTarget } from './opTarget';
import { ownFieldsOf, putBackOwnFields, type OwnFields } from './ownFields';

/**
 * One thing a transaction did, in order: a step it ran, with the document's
 * own fields as the step left them, or a record it let an op change.
 */
type JournalEntry =
  | { step: HistoryCommand; fieldsAfter: OwnFields }
  | { record: object; kept: KeptState; heldIn?: IdentifiedRecord[] };

export interface TransactionTarget extends OpTarget {
  /** The steps run so far, in order, none recorded yet. */
  readonly collected: readonly HistoryCommand[];
  /** Puts the document back as it stood when the target was made. */
  rollBack(): void;
}

/** The record itself in its list again, where a step's undo left a copy of it under its id. */
function backInItsList(record: object, list: IdentifiedRecord[]): void {
  const id = (record as Partial<IdentifiedRecord>).id;
  const at = list.findIndex((entry) => entry.id === id);
  if (at >= 0) list[at] = record as IdentifiedRecord;
}

function takeBack(entry: JournalEntry, document: Document): void {
  if ('step' in entry) {
    putBackOwnFields(entry.fieldsAfter);
    entry.step.undo(document);
    return;
  }
  putBack(entry.record, entry.kept);
  if (entry.heldIn) backInItsList(entry.record, entry.heldIn);
}

/**
 * The target a transaction runs its ops on. It remembers only what the ops
 * touch, in the order they touch it: each step it runs, and a copy of each
 * record, list or cel map an op announces before changing it in a way that
 * the step's undo does not give back exactly. Taking that journal back from
 * its end undoes every step in the state its do left and puts every such
 * record back on the live object, so the records and buffers that earlier
 * history steps hold stay the document's own.
 *
 * The fields of the document, of its palette and of its parts are a few
 * references each. Ops replace some of them without announcing it (slices,
 * meta, palette names, variants), steps replace others with copies (a part's
 * layers), and drawing ops append colours to the palette in place under the
 * "add" policy; so those fields and the length of the colour list are kept
 * at the start and after every step, which costs the same however many
 * frames and layers the document has.
 */
export function transactionTarget(document: Document): TransactionTarget {
  const journal: JournalEntry[] = [];
  const collected: HistoryCommand[] = [];
  const fieldsAtStart = ownFieldsOf(document);
  let latestFields = fieldsAtStart;
  // A record kept since the latest step needs no second copy: only in-place edits came between.
  const keptSinceStep = new Set<object>();
  return {
    doc: document,
    collected,
    apply(command) {
      command.do(document);
      latestFields = ownFieldsOf(document, latestFields);
      journal.push({ step: command, fieldsAfter: latestFields });
      collected.push(command);
      keptSinceStep.clear();
    },
    willEditInPlace(record, heldIn) {
      if (keptSinceStep.has(record)) return;
      keptSinceStep.add(record);
      journal.push({ record, kept: keptState(record), ...(heldIn && { heldIn: heldIn as IdentifiedRecord[] }) });
    },
    rollBack() {
      for (let i = journal.length - 1; i >= 0; i--) takeBack(journal[i], document);
      putBackOwnFields(fieldsAtStart);
      journal.length = 0;
      collected.length = 0;
    },
  };
}
