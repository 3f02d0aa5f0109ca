import type { Document } from '../core/document/document';
import { documentFileByteChunks } from '../core/document/documentFileBytes';
import { joinedBytes } from '../io/joinedBytes';
import { invoke } from '../shell';

/**
 * Saves the document as a `.ulo` file through the shell. The file's bytes are taken whole before
 * the write, so edits made while it is on its way never mix into the file, and they go in one
 * replacing write: the host swaps the file in only once all of it is written, so a failed save
 * leaves the old file as it was. `extra` keys (the tab's floating views) follow the document's.
 */
export async function writeDocumentFile(
  path: string,
  document: Document,
  extra: Readonly<Record<string, unknown>> = {},
): Promise<void> {
  await invoke('plugin:fs|write_file', { path, data: joinedBytes([...documentFileByteChunks(document, extra)]) });
}
