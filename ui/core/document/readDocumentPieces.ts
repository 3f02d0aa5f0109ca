import { JsonPieceReader, type JsonPath } from './jsonPieceReader';

/**
 * The places where a `.ulo` file keeps bytes as base64 text: the images of
 * the document and of its parts, the cel data of version 3 and terrain
 * cells. Text anywhere else (a reference picture of a floating view, a name)
 * stays text.
 */
export function isStoredBytesPath(path: JsonPath): boolean {
  if (typeof path[1] !== 'number') return false;
  switch (path.length) {
    case 2:
      return path[0] === 'images';
    case 3:
      return (path[0] === 'cels' && path[2] === 'data') || (path[0] === 'terrains' && path[2] === 'cells');
    case 4:
      return path[0] === 'clips' && path[2] === 'images' && typeof path[3] === 'number';
    default:
      return false;
  }
}

/**
 * A reader of a `.ulo` file's bytes in pieces whose value is the record
 * for `readDocumentFile`: the file's text is never one string and its
 * images are decoded as they come. `keepByteOrderMark` reads a leading
 * byte-order mark as a character (and so refuses the file), as JSON.parse
 * does with text taken as it is.
 */
export function documentRecordReader(options: { keepByteOrderMark?: boolean } = {}): JsonPieceReader {
  return new JsonPieceReader({ base64At: isStoredBytesPath, keepByteOrderMark: options.keepByteOrderMark });
}

/** The record of a `.ulo` file from its bytes in pieces (see `documentRecordReader`); a SyntaxError when they are not JSON. */
export async function readDocumentRecordPieces(
  pieces: AsyncIterable<Uint8Array> | Iterable<Uint8Array>,
  options: { keepByteOrderMark?: boolean } = {},
): Promise<unknown> {
  const reader = documentRecordReader(options);
  for await (const piece of pieces) reader.push(piece);
  return reader.finish();
}
