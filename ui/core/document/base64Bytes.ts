/*
 * Pixel images and terrain cells travel through the document file as base64
 * text. The core runs in the web view, in batch mode and under Node alike, so
 * it carries its own codec rather than leaning on a platform's.
 */

const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';

/** The 6-bit value of each alphabet character code; −1 for every other code below 128. */
const sextetOfCode: Int8Array = (() => {
  const table = new Int8Array(128).fill(-1);
  for (let value = 0; value < alphabet.length; value++) table[alphabet.charCodeAt(value)] = value;
  return table;
})();

/** Text is built in pieces of this many characters, so a large image never makes one huge argument list. */
const encodeChunkBytes = 3 * 8192;

function encodeChunk(bytes: Uint8Array, start: number, end: number): string {
  const parts: string[] = [];
  let at = start;
  for (; at + 3 <= end; at += 3) {
    const bits = (bytes[at] << 16) | (bytes[at + 1] << 8) | bytes[at + 2];
    parts.push(alphabet[bits >>> 18], alphabet[(bits >>> 12) & 63], alphabet[(bits >>> 6) & 63], alphabet[bits & 63]);
  }
  const left = end - at;
  if (left === 1) {
    const bits = bytes[at] << 16;
    parts.push(alphabet[bits >>> 18], alphabet[(bits >>> 12) & 63], '==');
  } else if (left === 2) {
    const bits = (bytes[at] << 16) | (bytes[at + 1] << 8);
    parts.push(alphabet[bits >>> 18], alphabet[(bits >>> 12) & 63], alphabet[(bits >>> 6) & 63], '=');
  }
  return parts.join('');
}

/** Standard base64 with "+", "/" and "=" padding. */
export function encodeBase64(bytes: Uint8Array): string {
  const chunks: string[] = [];
  for (let start = 0; start < bytes.length; start += encodeChunkBytes) {
    chunks.push(encodeChunk(bytes, start, Math.min(bytes.length, start + encodeChunkBytes)));
  }
  return chunks.join('');
}

/** The ASCII whitespace that forgiving base64 skips: tab, line feed, form feed, carriage return, space. */
const asciiWhitespace = /[\t\n\f\r ]/g;

/**
 * The bytes of a base64 text read the forgiving way: ASCII whitespace is
 * ignored and trailing "=" padding is optional. Null when the text is not
 * base64 even so.
 */
export function decodeForgivingBase64(text: string): Uint8Array | null {
  let data = text.replace(asciiWhitespace, '');
  if (data.length % 4 === 0) {
    if (data.endsWith('==')) data = data.slice(0, -2);
    else if (data.endsWith('=')) data = data.slice(0, -1);
  }
  if (data.length % 4 === 1) return null;
  const bytes = new Uint8Array(Math.floor((data.length * 3) / 4));
  let bits = 0;
  let bitCount = 0;
  let out = 0;
  for (let i = 0; i < data.length; i++) {
    const code = data.charCodeAt(i);
    const sextet = code < 128 ? sextetOfCode[code] : -1;
    if (sextet < 0) return null;
    bits = ((bits << 6) | sextet) & 0xffffff;
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      bytes[out++] = (bits >>> bitCount) & 0xff;
    }
  }
  return bytes;
}

/**
 * A base64 text decoded to exactly `count` bytes: longer data is cut and
 * shorter data extended with zeros. Null when the text is not base64.
 */
export function decodeSizedBase64(text: string, count: number): Uint8Array | null {
  const decoded = decodeForgivingBase64(text);
  if (!decoded || decoded.length === count) return decoded;
  const sized = new Uint8Array(count);
  sized.set(decoded.length > count ? decoded.subarray(0, count) : decoded);
  return sized;
}
