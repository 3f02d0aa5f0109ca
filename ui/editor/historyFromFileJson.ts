import { fromDocumentFile } from '../core/document/fromDocumentFile';
import { History } from '../core/document/history';

/**
 * A new history over the document of a parsed `.ulo` record; null when the record is no readable
 * document. The reader builds a document of its own from the record, so it is taken as it is.
 */
export function historyFromFileJson(record: unknown): History | null {
  const document = fromDocumentFile(record);
  return document === null ? null : new History(document);
}
