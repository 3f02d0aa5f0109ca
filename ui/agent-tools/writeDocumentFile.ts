import type { Document } from '../core/document/document';
import { documentFileByteChunks } from '../core/document/documentFileBytes';
import { invoke } from '../shell';
import { replaceFile } from '../shell/filePieces';

/**
 * Saves the document as a `.ulo` file through the shell. The file's bytes are all taken before the
 * first is written, so edits made while they are on their way never mix into the file; a large
 * file goes a piece at a time, and the host swaps the file in only once all of it is written, so a
 * failed save leaves the old file as it was. `extra` keys (the tab's floating views) follow the
 * document's.
 */
export async function writeDocumentFile(
  path: string,
  document: Document,
  extra: Readonly<Record<string, unknown>> = {},
): Promise<void> {
  await replaceFile(invoke, path, [...documentFileByteChunks(document, extra)]);
}
