import { joinedBytes } from '../core/document/joinedBytes';
import { encodePng } from './encodePng';
import type { ExportOutput } from './planExportRecipe';

/**
 * The bytes of the file an export output becomes, a piece at a time where the output offers
 * pieces: the PNG of its pixels, its bytes, or its text as UTF-8.
 */
export function exportOutputPieces(output: ExportOutput): Iterable<Uint8Array> {
  switch (output.kind) {
    case 'png':
      return [encodePng(output.rgba, output.width, output.height)];
    case 'bytes':
      return output.pieces ? output.pieces() : [output.bytes];
    case 'text':
      return [new TextEncoder().encode(output.text)];
  }
}

/** The bytes of the file an export output becomes, whole. */
export function encodeExportOutput(output: ExportOutput): Uint8Array {
  return joinedBytes([...exportOutputPieces(output)]);
}
