import type { Document } from './document';
import { jsonByteChunks } from './jsonByteChunks';
import { documentFileRecord } from './toDocumentFile';

/**
 * The `.ulo` file of a document as UTF-8 bytes in pieces of about a
 * megabyte: the text of `JSON.stringify(toDocumentFile(document), null, 2)`
 * with the keys of `extra` (the tab's floating views) after all others.
 * Unlike that text it is never one string, so a document of any size can be
 * saved, and each image is encoded only when its turn comes, so memory stays
 * near one piece. The pieces read the document's pixels as they are taken:
 * the document must not change until the last one has been.
 */
export function documentFileByteChunks(document: Document, extra: Readonly<Record<string, unknown>> = {}): Generator<Uint8Array> {
  return jsonByteChunks({ ...documentFileRecord(document, (pixels) => pixels), ...extra });
}
