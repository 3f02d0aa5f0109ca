import { decodeSizedBase64 } from './base64Bytes';
import { newId } from './recordId';
import { refuseDocument } from './unreadableDocument';

/** A stored image as cels use it: one id and one pixel buffer shared by every cel that names it. */
export interface StoredImage {
  imageId: string;
  pixels: Uint8Array;
}

/** The `images` list of a document or part, decoded on demand. */
export interface StoredImages {
  readonly count: number;
  /** The image at a position, decoded to canvas size at its first use and shared afterwards. */
  image(position: number): StoredImage;
  /** A fresh decoding of the image at a position to `count` bytes (terrain cells). */
  bytes(position: number, count: number): Uint8Array;
}

/**
 * The bytes of a stored text, cut or zero-extended to `count`. Text that is
 * not base64 leaves the record unreadable: it can only be a damaged file.
 */
export function decodeStoredBytes(value: unknown, count: number, what: string): Uint8Array {
  const bytes = typeof value === 'string' ? decodeSizedBase64(value, count) : null;
  if (!bytes) refuseDocument(`${what} is not base64`);
  return bytes;
}

export function storedImages(list: readonly unknown[], width: number, height: number): StoredImages {
  const decoded = new Map<number, StoredImage>();
  return {
    count: list.length,
    image(position) {
      let image = decoded.get(position);
      if (!image) {
        image = { imageId: newId('image'), pixels: decodeStoredBytes(list[position], width * height, 'an image') };
        decoded.set(position, image);
      }
      return image;
    },
    bytes(position, count) {
      return decodeStoredBytes(list[position], count, 'an image');
    },
  };
}
