import { joinedBytes } from '../core/document/joinedBytes';
import { crc32 } from './crc32';
import { encodePng } from './encodePng';

/**
 * For tests of files read a piece at a time: the picture's PNG with a comment of `padding` bytes
 * between its header and its image data, so that a small picture of known colours has a file of
 * several pieces, its image data lying past the first.
 */
export function pieceSpanningPng(rgba: Uint8Array, width: number, height: number, padding: number): Uint8Array {
  const png = encodePng(rgba, width, height);
  const comment = new Uint8Array(12 + padding);
  const view = new DataView(comment.buffer);
  view.setUint32(0, padding);
  comment.set(new TextEncoder().encode('tEXtComment\0'), 4);
  view.setUint32(8 + padding, crc32(comment.subarray(4, 8 + padding)));
  // The signature and the image header (33 bytes) come first.
  return joinedBytes([png.subarray(0, 33), comment, png.subarray(33)]);
}
