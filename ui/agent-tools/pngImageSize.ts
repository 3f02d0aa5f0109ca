import { decodeForgivingBase64 } from '../core/document/base64Bytes';

const pngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
/** The signature, the header chunk's length and type, its width and height: 24 bytes, 32 base64 characters. */
const headerBase64Length = 32;

/**
 * The picture size a base64 PNG declares in its header, read without decoding the picture; null
 * when the text does not start like a PNG file.
 */
export function pngImageSize(base64: string): { width: number; height: number } | null {
  const bytes = decodeForgivingBase64(base64.slice(0, headerBase64Length));
  if (!bytes || bytes.length < 24 || pngSignature.some((byte, index) => bytes[index] !== byte)) return null;
  if (String.fromCharCode(...bytes.subarray(12, 16)) !== 'IHDR') return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  return { width: view.getUint32(16), height: view.getUint32(20) };
}
