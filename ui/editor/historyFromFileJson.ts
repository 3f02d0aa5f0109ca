import { fromDocumentFile } from '../core/document/fromDocumentFile';
import { History } from '../core/document/history';

/** A new history over the document of a parsed `.ulo` record; null when the record is unreadable. */
export function historyFromFileJson(raw: unknown): History | null {
  const document = fromDocumentFile(raw);
  return document === null ? null : new History(document);
}
