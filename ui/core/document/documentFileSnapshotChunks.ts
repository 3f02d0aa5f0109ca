import { base64Chunks } from './base64Bytes';
import type { Document } from './document';
import { imageWriteCount, watchImageWrites } from './imageWrites';
import { jsonByteChunks } from './jsonByteChunks';
import { documentFileRecord } from './toDocumentFile';

/** Why a save stopped when an image changed in place without saying so first. */
export const documentChangedWhileWritten = 'the document changed while it was being written; save it again';

/** A copy of plain JSON data whose byte arrays stay the same arrays. */
function copiedKeepingBytes(value: unknown): unknown {
  if (typeof value !== 'object' || value === null || value instanceof Uint8Array) return value;
  if (Array.isArray(value)) return value.map(copiedKeepingBytes);
  return Object.fromEntries(Object.entries(value).map(([key, member]) => [key, copiedKeepingBytes(member)]));
}

/** An image still to be written: how many more times the file lists it, and its in-place writes when the file was begun. */
interface ImageToWrite {
  listings: number;
  writesAtStart: number;
}

/**
 * The bytes of a document's `.ulo` file as it stands when this is made, the same bytes as
 * `documentFileByteChunks`, in pieces that are made only as they are taken, so that a file of any
 * size is written holding about one piece of it. The document may be edited while the pieces are
 * taken (a save's writes wait for the host): its lists are copied now, and an image that is about
 * to be written in place before its turn in the file is copied first (`beforeImageWrite`), so
 * only the images edited meanwhile are ever held twice. An image written in place without that
 * word stops the pieces with `documentChangedWhileWritten` rather than mix two states in one file.
 * Taking every piece, or returning early, ends the watch. The pieces of image text are written in
 * one array used again for the next: a piece is the caller's only until it asks for the next.
 */
export class DocumentFileSnapshotChunks implements Iterator<Uint8Array>, Iterable<Uint8Array> {
  private readonly toWrite = new Map<Uint8Array, ImageToWrite>();
  /** Images as they were before a write in place changed them, until their turn has passed. */
  private readonly kept = new Map<Uint8Array, Uint8Array>();
  private readonly pieces: Generator<Uint8Array>;
  private codeBuffer = new Uint8Array(0);
  private stopWatching: (() => void) | null;
  /** How many images the file lists (an image listed twice counts twice), for a save's progress. */
  readonly imageCount: number;
  /** How many of them are written so far. */
  imagesWritten = 0;

  /** `onImageWritten` hears of each image written, with `imagesWritten` and `imageCount`. */
  constructor(
    document: Document,
    extra: Readonly<Record<string, unknown>> = {},
    private readonly onImageWritten: (written: number, count: number) => void = () => undefined,
  ) {
    let imageCount = 0;
    const record = documentFileRecord(document, (pixels) => {
      imageCount++;
      const listed = this.toWrite.get(pixels);
      if (listed) listed.listings++;
      else this.toWrite.set(pixels, { listings: 1, writesAtStart: imageWriteCount(pixels) });
      return pixels;
    });
    this.imageCount = imageCount;
    const value = copiedKeepingBytes({ ...record, ...extra });
    this.stopWatching = watchImageWrites((pixels) => {
      if (this.toWrite.has(pixels) && !this.kept.has(pixels)) this.kept.set(pixels, pixels.slice());
    });
    this.pieces = jsonByteChunks(value, (bytes) => this.imageText(bytes));
  }

  [Symbol.iterator](): this {
    return this;
  }

  next(): IteratorResult<Uint8Array> {
    if (this.stopWatching === null) return { done: true, value: undefined };
    try {
      const taken = this.pieces.next();
      if (taken.done) this.end();
      return taken;
    } catch (failure) {
      this.end();
      throw failure;
    }
  }

  return(): IteratorResult<Uint8Array> {
    this.pieces.return(undefined);
    this.end();
    return { done: true, value: undefined };
  }

  /** The array every piece of image text is written in, as long as the longest piece so far. */
  private codes(length: number): Uint8Array {
    if (this.codeBuffer.length < length) this.codeBuffer = new Uint8Array(length);
    return this.codeBuffer.subarray(0, length);
  }

  private *imageText(bytes: Uint8Array): Generator<Uint8Array> {
    const listed = this.toWrite.get(bytes);
    if (!listed) {
      yield* base64Chunks(bytes);
      return;
    }
    yield* base64Chunks(bytes, { source: () => this.kept.get(bytes) ?? bytes, codes: (length) => this.codes(length) });
    if (!this.kept.has(bytes) && imageWriteCount(bytes) !== listed.writesAtStart) throw documentChangedWhileWritten;
    this.onImageWritten(++this.imagesWritten, this.imageCount);
    if (--listed.listings > 0) return;
    this.toWrite.delete(bytes);
    this.kept.delete(bytes);
  }

  private end(): void {
    this.stopWatching?.();
    this.stopWatching = null;
    this.toWrite.clear();
    this.kept.clear();
    this.codeBuffer = new Uint8Array(0);
  }
}
