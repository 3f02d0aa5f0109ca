import { deleteCelsKeepingPlaces, deleteCelsOf, storeCels, storeCelsAtPlaces, type PlacedCel } from './celMapEdits';
import type { Cel, Document } from './document';
import { heldPixelBytes } from './heldPixelBytes';
import type { HistoryCommand } from './historyCommand';
import { insertRecordsAt, removeRecordById, replaceRecordById, type IdentifiedRecord } from './recordListEdits';

/** Which list of the document a command edits. */
export type RecordListOf<T> = (document: Document) => T[];

/** Appends the record (or the copy that `copy` makes at each do); undo removes it by id. */
export function appendRecordCommand<T extends IdentifiedRecord>(
  name: string,
  listOf: RecordListOf<T>,
  record: T,
  copy: (record: T) => T = (same) => same,
): HistoryCommand {
  return {
    name,
    do: (document) => void listOf(document).push(copy(record)),
    undo: (document) => removeRecordById(listOf(document), record.id),
  };
}

/** Removes the record by id; undo puts it back at its index. */
export function removeRecordCommand<T extends IdentifiedRecord>(
  name: string,
  listOf: RecordListOf<T>,
  record: T,
  index: number,
): HistoryCommand {
  return {
    name,
    do: (document) => removeRecordById(listOf(document), record.id),
    undo: (document) => insertRecordsAt(listOf(document), index, [record]),
  };
}

/** Puts the after record in the place of the record with the id; undo puts the before record there. */
export function updateRecordCommand<T extends IdentifiedRecord>(
  name: string,
  listOf: RecordListOf<T>,
  id: string,
  before: T,
  after: T,
): HistoryCommand {
  return {
    name,
    do: (document) => replaceRecordById(listOf(document), id, after),
    undo: (document) => replaceRecordById(listOf(document), id, before),
  };
}

/** Copies layer or frame records, so a step can keep its own and insert fresh ones. */
export type RecordCopier<T> = (records: readonly T[]) => T[];

/**
 * Inserts layers or frames at the index together with their cels; undo
 * removes those records by id and every cel that belongs to one of them.
 * The step keeps its own copies of the records and inserts fresh ones at
 * each do, so later steps that edit the live records in place, or put
 * copies of them in the list, cannot change what a redo brings back.
 */
export function insertRecordsWithCelsCommand<T extends IdentifiedRecord>(
  name: string,
  listOf: RecordListOf<T>,
  owner: 'layerId' | 'frameId',
  records: readonly T[],
  cels: readonly Cel[],
  index: number,
  copyRecords: RecordCopier<T>,
): HistoryCommand {
  const kept = copyRecords(records);
  const stored = cels.slice();
  const ids = new Set(kept.map((record) => record.id));
  // Undone, the step alone holds the cels' pixels.
  let undone = false;
  return {
    name,
    do(document) {
      insertRecordsAt(listOf(document), index, copyRecords(kept));
      storeCels(document.cels, stored);
      undone = false;
    },
    undo(document) {
      for (const record of kept) removeRecordById(listOf(document), record.id);
      deleteCelsOf(document.cels, owner, ids);
      undone = true;
    },
    retainedBytes: () => (undone ? heldPixelBytes(stored) : 0),
  };
}

/**
 * Removes a layer or frame by id and deletes the given cels; undo puts both
 * back, the record as a fresh copy of the one it held when the step was made
 * and the cels where they stood in the cel map.
 */
export function deleteRecordWithCelsCommand<T extends IdentifiedRecord>(
  name: string,
  listOf: RecordListOf<T>,
  record: T,
  index: number,
  cels: readonly Cel[],
  copyRecords: RecordCopier<T>,
): HistoryCommand {
  const kept = copyRecords([record]);
  const deleted = cels.slice();
  let placed: PlacedCel[] = [];
  // Done, the step alone holds the deleted cels' pixels.
  let undone = false;
  return {
    name,
    do(document) {
      removeRecordById(listOf(document), record.id);
      placed = deleteCelsKeepingPlaces(document.cels, deleted);
      undone = false;
    },
    undo(document) {
      insertRecordsAt(listOf(document), index, copyRecords(kept));
      storeCelsAtPlaces(document.cels, placed);
      undone = true;
    },
    retainedBytes: () => (undone ? 0 : heldPixelBytes(deleted)),
  };
}
