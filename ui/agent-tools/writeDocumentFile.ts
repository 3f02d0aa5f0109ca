import type { Document } from '../core/document/document';
import { documentFileByteChunks } from '../core/document/documentFileBytes';
import { invoke } from '../shell';

/** How a file is cut into calls of the shell. */
export interface WriteSizes {
  /** Files up to this size are written in one call, which replaces the old file whole or not at all. */
  oneWrite: number;
  /** Larger files go in calls of about this size: the first replaces the file, the others append. */
  laterWrites: number;
}

const defaultWriteSizes: WriteSizes = { oneWrite: 64 * 1024 * 1024, laterWrites: 16 * 1024 * 1024 };

function joined(pieces: readonly Uint8Array[], total: number): Uint8Array {
  const bytes = new Uint8Array(total);
  let offset = 0;
  for (const piece of pieces) {
    bytes.set(piece, offset);
    offset += piece.length;
  }
  return bytes;
}

/** The pieces in runs of about `size` bytes each, each run one buffer. */
function* runsOf(pieces: readonly Uint8Array[], size: number): Generator<Uint8Array> {
  let run: Uint8Array[] = [];
  let length = 0;
  for (const piece of pieces) {
    run.push(piece);
    length += piece.length;
    if (length >= size) {
      yield joined(run, length);
      run = [];
      length = 0;
    }
  }
  if (length > 0) yield joined(run, length);
}

/**
 * Saves the document as a `.ulo` file through the shell. The file's bytes are taken whole before
 * the first write, so edits made while the writes are on their way never mix into the file.
 * `extra` keys (the tab's floating views) follow the document's.
 */
export async function writeDocumentFile(
  path: string,
  document: Document,
  extra: Readonly<Record<string, unknown>> = {},
  sizes: WriteSizes = defaultWriteSizes,
): Promise<void> {
  const pieces = [...documentFileByteChunks(document, extra)];
  const total = pieces.reduce((sum, piece) => sum + piece.length, 0);
  if (total <= sizes.oneWrite) {
    await invoke('plugin:fs|write_file', { path, data: joined(pieces, total) });
    return;
  }
  let append = false;
  for (const run of runsOf(pieces, sizes.laterWrites)) {
    await invoke('plugin:fs|write_file', { path, data: run, append });
    append = true;
  }
}
