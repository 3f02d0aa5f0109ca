import { isCanvasSide } from './canvasSideLimit';
import { declaredSizeProblem } from './declaredDocumentSize';
import type { Document } from './document';
import { isFileObject } from './fileValueChecks';
import { readLegacyRecord } from './readLegacyRecord';
import { readMemory } from './readMemory';
import { readVersion3 } from './readVersion3';
import { readVersion4To6 } from './readVersion4To6';
import { UnreadableDocumentError } from './unreadableDocument';

/** The newest version this reader knows; a record of a later one is not read. */
export const newestDocumentFileVersion = 6;

/** A read `.ulo` record: the document, or why it could not be read. */
export type DocumentFileReading = { document: Document } | { error: string };

/**
 * The document of a parsed `.ulo` record of any version, or why the record
 * is unreadable ("unreadable document: {reason}"). The size must be whole
 * and within the canvas limit, and the frames, layers and parts it declares
 * within the memory a document may take, before anything of that size is
 * built; the buffers the record asks for beyond the data it holds stay
 * within one allowance. Versions 4 to 6 are read with repairs; 3 and the legacy
 * forms (1, 2, none, or anything else that is not a later version) by their
 * own readers. Never throws; the record is not changed.
 */
export function readDocumentFile(record: unknown): DocumentFileReading {
  if (!isFileObject(record)) return unreadable('the file is not a JSON object');
  const { version, width, height } = record;
  if (!isCanvasSide(width) || !isCanvasSide(height)) return unreadable('the canvas size is missing or out of range');
  if (typeof version === 'number' && version > newestDocumentFileVersion) {
    return unreadable(`version ${version} is newer than this editor reads (${newestDocumentFileVersion})`);
  }
  const tooLarge = declaredSizeProblem(record, width, height);
  if (tooLarge !== undefined) return unreadable(tooLarge);
  const memory = readMemory();
  try {
    if (version === 4 || version === 5 || version === 6) return { document: readVersion4To6(record, width, height, memory) };
    if (version === 3) return { document: readVersion3(record, width, height, memory) };
    return { document: readLegacyRecord(record, width, height, memory) };
  } catch (error) {
    if (error instanceof UnreadableDocumentError) return { error: error.message };
    // A RangeError here can only come from sizes or depths that the file asked for and memory cannot give.
    if (error instanceof RangeError) return unreadable('it needs more memory than the editor can give');
    throw error;
  }
}

/** The document of a parsed `.ulo` record, or null when it is unreadable (see `readDocumentFile`). */
export function fromDocumentFile(record: unknown): Document | null {
  const reading = readDocumentFile(record);
  return 'document' in reading ? reading.document : null;
}

function unreadable(reason: string): { error: string } {
  return { error: new UnreadableDocumentError(reason).message };
}
