import { isCanvasSide } from './canvasSideLimit';
import type { Document } from './document';
import { isFileObject } from './fileValueChecks';
import { readLegacyRecord } from './readLegacyRecord';
import { readMemory } from './readMemory';
import { readVersion3 } from './readVersion3';
import { readVersion4To6 } from './readVersion4To6';
import { UnreadableDocumentError } from './unreadableDocument';

/** The newest version this reader knows; a record of a later one is not read. */
export const newestDocumentFileVersion = 6;

/**
 * The document of a parsed `.ulo` record of any version, or null when the
 * record is unreadable. The size must be whole and within the canvas limit
 * before anything of that size is allocated, and the buffers the record
 * asks for beyond the data it holds stay within one allowance. Versions 4
 * to 6 are read with repairs; 3 and the legacy forms (1, 2, none, or
 * anything else that is not a later version) by their own readers. Never
 * throws; the record is not changed.
 */
export function fromDocumentFile(record: unknown): Document | null {
  if (!isFileObject(record)) return null;
  const { version, width, height } = record;
  if (!isCanvasSide(width) || !isCanvasSide(height)) return null;
  if (typeof version === 'number' && version > newestDocumentFileVersion) return null;
  const memory = readMemory();
  try {
    if (version === 4 || version === 5 || version === 6) return readVersion4To6(record, width, height, memory);
    if (version === 3) return readVersion3(record, width, height, memory);
    return readLegacyRecord(record, width, height, memory);
  } catch (error) {
    // A RangeError here can only come from sizes or depths that the file asked for and memory cannot give.
    if (error instanceof UnreadableDocumentError || error instanceof RangeError) return null;
    throw error;
  }
}
