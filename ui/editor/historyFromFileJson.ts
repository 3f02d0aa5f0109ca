import { readDocumentFile } from '../core/document/fromDocumentFile';
import { History } from '../core/document/history';

/**
 * A new history over the document of a parsed `.ulo` record, or why the record is no readable
 * document ("unreadable document: {reason}"). The reader builds a document of its own from the
 * record, so it is taken as it is.
 */
export function readHistoryFromFileJson(record: unknown): History | { error: string } {
  const reading = readDocumentFile(record);
  return 'document' in reading ? new History(reading.document) : reading;
}

/** A new history over the document of a parsed `.ulo` record; null when the record is no readable document. */
export function historyFromFileJson(record: unknown): History | null {
  const history = readHistoryFromFileJson(record);
  return history instanceof History ? history : null;
}
