import type { Document } from '../core/document/document';
import { DocumentFileSnapshotChunks } from '../core/document/documentFileSnapshotChunks';
import { invoke } from '../shell';
import { replaceFile } from '../shell/filePieces';

/**
 * Saves the document as a `.ulo` file through the shell. The file is the document as it is when
 * this is called: its pieces are made as they are written, and edits made while they are on their
 * way never mix into the file. A large file goes a piece at a time, and the host swaps the file in
 * only once all of it is written, so a failed save leaves the old file as it was. `extra` keys
 * (the tab's floating views) follow the document's.
 */
export async function writeDocumentFile(
  path: string,
  document: Document,
  extra: Readonly<Record<string, unknown>> = {},
): Promise<void> {
  await replaceFile(invoke, path, new DocumentFileSnapshotChunks(document, extra));
}
