import { base64CapacityBytes, decodeSizedBase64, isForgivingBase64 } from './base64Bytes';
import { DecodedBase64Text } from './decodedBase64Text';
import type { ReadMemory } from './readMemory';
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
  /** Claims the memory of the image at a position ahead of its decoding; an image is claimed once. */
  reserve(position: number): void;
  /** The image at a position, decoded to canvas size at its first use and shared afterwards. */
  image(position: number): StoredImage;
  /** A fresh decoding of the image at a position to `count` bytes (terrain cells), claimed by the caller. */
  bytes(position: number, count: number): Uint8Array;
  /** Checks that every stored text is base64, keeping none of the bytes. */
  checkAll(): void;
}

function notBase64(what: string): never {
  refuseDocument(`${what} is not base64`);
}

/**
 * The bytes of a stored text, cut or zero-extended to `count`. Text that is
 * not base64 leaves the record unreadable: it can only be a damaged file.
 */
export function decodeStoredBytes(value: unknown, count: number, what: string): Uint8Array {
  if (value instanceof DecodedBase64Text) return value.sized(count);
  const bytes = typeof value === 'string' ? decodeSizedBase64(value, count) : null;
  return bytes ?? notBase64(what);
}

/** Whether a value stands where the file may keep bytes as text: a text, or one decoded while it was read. */
export function isStoredBytesText(value: unknown): value is string | DecodedBase64Text {
  return typeof value === 'string' || value instanceof DecodedBase64Text;
}

/** The bytes a stored text carries toward a buffer of `count`: what the file holds of it. */
export function carriedBytes(value: unknown, count: number): number {
  if (value instanceof DecodedBase64Text) return Math.min(count, base64CapacityBytes(value.textLength));
  return typeof value === 'string' ? Math.min(count, base64CapacityBytes(value.length)) : 0;
}

export function storedImages(list: readonly unknown[], width: number, height: number, memory: ReadMemory): StoredImages {
  const pixelCount = width * height;
  const reserved = new Set<number>();
  const decoded = new Map<number, StoredImage>();
  const reserve = (position: number): void => {
    if (reserved.has(position)) return;
    memory.claim(pixelCount, carriedBytes(list[position], pixelCount));
    reserved.add(position);
  };
  return {
    count: list.length,
    reserve,
    image(position) {
      let image = decoded.get(position);
      if (!image) {
        reserve(position);
        image = { imageId: newId('image'), pixels: decodeStoredBytes(list[position], pixelCount, 'an image') };
        decoded.set(position, image);
      }
      return image;
    },
    bytes(position, count) {
      return decodeStoredBytes(list[position], count, 'an image');
    },
    checkAll() {
      for (const text of list) {
        if (text instanceof DecodedBase64Text) continue;
        if (typeof text !== 'string' || !isForgivingBase64(text)) notBase64('an image');
      }
    },
  };
}
