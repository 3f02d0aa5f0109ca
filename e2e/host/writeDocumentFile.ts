import { closeSync, openSync, writeSync } from 'node:fs';
import type { Document } from '../../ui/core/document/document';
import { documentFileByteChunks } from '../../ui/core/document/documentFileBytes';

/** Writes a document's `.ulo` file with the core's writer, a piece at a time, so any size fits. */
export function writeDocumentFile(path: string, document: Document): void {
  const file = openSync(path, 'w');
  try {
    for (const piece of documentFileByteChunks(document)) writeSync(file, piece);
  } finally {
    closeSync(file);
  }
}
