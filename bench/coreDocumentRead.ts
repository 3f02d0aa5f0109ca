/*
 * The references the window's opens of large documents are set beside: the core's own read of a
 * `.ulo` file under Node, and a plain reader of the same pieces.
 */
import { closeSync, openSync, readSync } from 'node:fs';
import { fromDocumentFile } from '../ui/core/document/fromDocumentFile';
import { documentRecordReader } from '../ui/core/document/readDocumentPieces';

const pieceBytes = 8 << 20;

/** Hands `take` the file's bytes in pieces of 8 MiB. */
export function eachPiece(path: string, take: (piece: Uint8Array) => void): void {
  const file = openSync(path, 'r');
  const piece = new Uint8Array(pieceBytes);
  try {
    for (let read; (read = readSync(file, piece)) > 0; ) take(piece.subarray(0, read));
  } finally {
    closeSync(file);
  }
}

/** The core's own read of a file under Node: its bytes in pieces of 8 MiB, made a document. */
export function coreReadMs(path: string): number {
  const start = performance.now();
  const reader = documentRecordReader();
  eachPiece(path, (piece) => reader.push(piece));
  if (!fromDocumentFile(reader.finish())) throw new Error(`${path} did not read`);
  return performance.now() - start;
}
