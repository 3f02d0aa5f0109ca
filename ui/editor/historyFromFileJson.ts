import { cloneDocument } from '../core/document/cloneDocument';
import { fromDocumentFile } from '../core/document/fromDocumentFile';
import { History } from '../core/document/history';

/** A new history over the document of a parsed `.ulo` record; null when the record is no readable document. */
export function historyFromFileJson(record: unknown): History | null {
  const document = fromDocumentFile(record);
  return document ? new History(cloneDocument(document)) : null;
}
