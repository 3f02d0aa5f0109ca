/**
 * Raised inside the document reader when a record's structure cannot be
 * followed. The reader's entry point catches it and reports the record as
 * unreadable, so it never escapes to callers.
 */
export class UnreadableDocumentError extends Error {
  constructor(reason: string) {
    super(`unreadable document: ${reason}`);
    this.name = 'UnreadableDocumentError';
  }
}

export function refuseDocument(reason: string): never {
  throw new UnreadableDocumentError(reason);
}
