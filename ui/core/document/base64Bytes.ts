/*
 * Pixel images and terrain cells travel through the document file as base64
 * text. The core runs in the web view, in batch mode and under Node alike, so
 * it carries its own codec rather than leaning on a platform's. Both ways
 * work on whole byte arrays at a time: a canvas image is megabytes, and a
 * string or call per character would make saving and opening crawl.
 */

const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const paddingCode = 0x3d;

/** The character code of each 6-bit value. */
const codeOfSextet: Uint8Array = Uint8Array.from(alphabet, (character) => character.charCodeAt(0));

/** The 6-bit value of every byte; −1 for those outside the alphabet, so a lookup needs no range test. */
const sextetOfCode: Int8Array = (() => {
  const table = new Int8Array(256).fill(-1);
  codeOfSextet.forEach((code, value) => (table[code] = value));
  return table;
})();

/**
 * The codes of the two characters that 12 bits give, placed as the first
 * (or second) half of a 32-bit word in the platform's byte order, so that a
 * group of 3 bytes becomes its 4 characters in one store.
 */
const [firstPairWords, secondPairWords] = (() => {
  const littleEndian = new Uint8Array(Uint16Array.of(1).buffer)[0] === 1;
  const first = new Uint32Array(4096);
  const second = new Uint32Array(4096);
  for (let bits = 0; bits < 4096; bits++) {
    const high = codeOfSextet[bits >>> 6];
    const low = codeOfSextet[bits & 63];
    first[bits] = littleEndian ? high | (low << 8) : (high << 24) | (low << 16);
    second[bits] = littleEndian ? (high << 16) | (low << 24) : (high << 8) | low;
  }
  return [first, second];
})();

/**
 * Base64 is ASCII, so its character codes read as any ASCII-compatible encoding give the text;
 * the single-byte decoder skips the validation UTF-8 needs and is the faster one.
 */
const asciiText = new TextDecoder('latin1');

/** Source bytes per piece of encoding: a multiple of 3, so that only the last piece is padded. */
const pieceSourceBytes = 3 << 18;

/**
 * The codes of one piece of text on its way to a string; kept, so that encoding allocates only the
 * text. It grows to the largest piece asked for so far, so a window that never encodes more than a
 * few bytes holds no more than those.
 */
let codesToText = new Uint8Array(0);

/** The kept codes, long enough for the base64 of `sourceBytes` bytes (at most one piece). */
function codesFor(sourceBytes: number): Uint8Array {
  const needed = Math.ceil(sourceBytes / 3) * 4;
  if (codesToText.length < needed) codesToText = new Uint8Array(needed);
  return codesToText;
}

/**
 * Writes the base64 character codes of bytes[start, end) to the start of
 * `codes` (4-byte aligned, long enough), padded when the range ends short of
 * a group of 3; gives the number of codes.
 */
function writeBase64Codes(bytes: Uint8Array, start: number, end: number, codes: Uint8Array): number {
  const words = new Uint32Array(codes.buffer, codes.byteOffset, codes.length >>> 2);
  let word = 0;
  let at = start;
  for (; at + 3 <= end; at += 3) {
    const bits = (bytes[at] << 16) | (bytes[at + 1] << 8) | bytes[at + 2];
    words[word++] = firstPairWords[bits >>> 12] | secondPairWords[bits & 0xfff];
  }
  const out = word * 4;
  if (at === end) return out;
  const bits = (bytes[at] << 16) | (at + 1 < end ? bytes[at + 1] << 8 : 0);
  codes[out] = codeOfSextet[bits >>> 18];
  codes[out + 1] = codeOfSextet[(bits >>> 12) & 63];
  codes[out + 2] = at + 1 < end ? codeOfSextet[(bits >>> 6) & 63] : paddingCode;
  codes[out + 3] = paddingCode;
  return out + 4;
}

/** Standard base64 with "+", "/" and "=" padding. */
export function encodeBase64(bytes: Uint8Array): string {
  let text = '';
  for (let start = 0; start < bytes.length; start += pieceSourceBytes) {
    const end = Math.min(bytes.length, start + pieceSourceBytes);
    const codes = codesFor(end - start);
    const count = writeBase64Codes(bytes, start, end, codes);
    text += asciiText.decode(codes.subarray(0, count));
  }
  return text;
}

/** Where a piece of base64 text is written: the bytes it reads, and the array for its codes. */
export interface Base64Pieces {
  /** The bytes to read each piece from when its turn comes: a writer that keeps a copy of bytes about to change goes on from it. */
  source(): Uint8Array;
  /** An array of `length` bytes (a multiple of 4) to write a piece's codes into. */
  codes(length: number): Uint8Array;
}

/**
 * The base64 text of bytes as ASCII bytes, in pieces of at most a
 * megabyte, for writers that hand bytes on rather than build one text.
 * Each piece is a new array unless `into` gives the array to write it in.
 */
export function* base64Chunks(bytes: Uint8Array, into?: Base64Pieces): Generator<Uint8Array> {
  for (let start = 0; start < bytes.length; start += pieceSourceBytes) {
    const end = Math.min(bytes.length, start + pieceSourceBytes);
    const length = Math.ceil((end - start) / 3) * 4;
    const codes = into?.codes(length) ?? new Uint8Array(length);
    writeBase64Codes(into?.source() ?? bytes, start, end, codes);
    yield codes;
  }
}

/** The most bytes a base64 text of this many characters can hold; white space and padding only lower it. */
export function base64CapacityBytes(textLength: number): number {
  return Math.floor((textLength * 3) / 4);
}

/** The ASCII whitespace that forgiving base64 skips: tab, line feed, form feed, carriage return, space. */
const asciiWhitespace = /[\t\n\f\r ]/g;
const anyAsciiWhitespace = /[\t\n\f\r ]/;

/** How many leading characters of a text without white space are data: one or two "=" end a whole text. */
function dataLength(text: string): number {
  let length = text.length;
  if (length % 4 === 0 && text.charCodeAt(length - 1) === paddingCode) {
    length--;
    if (text.charCodeAt(length - 1) === paddingCode) length--;
  }
  return length;
}

const utf8 = new TextEncoder();

/**
 * The character codes of the text being decoded, a piece at a time: reading
 * bytes is quicker than reading characters, and one small array serves every
 * decoding. Its length is a multiple of 4, so every piece but the last holds
 * whole groups.
 */
const codesToDecode = new Uint8Array(1 << 16);

/**
 * Decodes `groups` whole groups of four character codes from codes[at] into
 * three bytes each from target[out]. False when a code is outside the alphabet.
 */
function decodeGroups(codes: Uint8Array, at: number, groups: number, target: Uint8Array, out: number): boolean {
  for (const end = at + groups * 4; at < end; at += 4) {
    const first = sextetOfCode[codes[at]];
    const second = sextetOfCode[codes[at + 1]];
    const third = sextetOfCode[codes[at + 2]];
    const fourth = sextetOfCode[codes[at + 3]];
    if ((first | second | third | fourth) < 0) return false;
    const group = (first << 18) | (second << 12) | (third << 6) | fourth;
    target[out] = group >>> 16;
    target[out + 1] = (group >>> 8) & 0xff;
    target[out + 2] = group & 0xff;
    out += 3;
  }
  return true;
}

/**
 * Decodes the first `length` characters of a text without white space into
 * `target`, as far as it reaches; the rest of the data is still checked.
 * False when a character is outside the alphabet or the length cannot be
 * base64.
 */
function decodeData(text: string, length: number, target: Uint8Array): boolean {
  if (length % 4 === 1) return false;
  let out = 0;
  let bits = 0;
  let bitCount = 0;
  for (let start = 0; start < length; start += codesToDecode.length) {
    const piece = text.substring(start, Math.min(length, start + codesToDecode.length));
    const { read, written } = utf8.encodeInto(piece, codesToDecode);
    // A character beyond ASCII takes more than one byte, and none is base64.
    if (read !== piece.length || written !== piece.length) return false;
    const wholeGroups = bitCount === 0 ? Math.min(written >>> 2, Math.floor((target.length - out) / 3)) : 0;
    if (!decodeGroups(codesToDecode, 0, wholeGroups, target, out)) return false;
    out += wholeGroups * 3;
    // What does not fill whole groups into the target: written byte by byte while room lasts, else only checked.
    for (let at = wholeGroups * 4; at < written; at++) {
      const sextet = sextetOfCode[codesToDecode[at]];
      if (sextet < 0) return false;
      bits = ((bits << 6) | sextet) & 0xffffff;
      bitCount += 6;
      if (bitCount >= 8) {
        bitCount -= 8;
        if (out < target.length) target[out++] = (bits >>> bitCount) & 0xff;
      }
    }
  }
  return true;
}

/**
 * The bytes of a base64 text given as its ASCII codes, when it holds only
 * the alphabet and at most two closing "=" on a length of whole groups:
 * the form every writer gives. Null for anything else (white space
 * included); the forgiving reading of the text as a string then decides.
 */
export function decodeBase64Codes(codes: Uint8Array): Uint8Array | null {
  let length = codes.length;
  if (length % 4 === 0 && codes[length - 1] === paddingCode) {
    length--;
    if (codes[length - 1] === paddingCode) length--;
  }
  if (length % 4 === 1) return null;
  const wholeGroups = length >>> 2;
  const rest = length & 3;
  const bytes = new Uint8Array(wholeGroups * 3 + (rest === 0 ? 0 : rest - 1));
  if (!decodeGroups(codes, 0, wholeGroups, bytes, 0)) return null;
  if (rest === 0) return bytes;
  let bits = 0;
  for (let at = wholeGroups * 4; at < length; at++) {
    const sextet = sextetOfCode[codes[at]];
    if (sextet < 0) return null;
    bits = (bits << 6) | sextet;
  }
  // Two codes give one byte (4 bits left over), three give two (2 bits left over).
  bits >>>= rest === 2 ? 4 : 2;
  if (rest === 3) bytes[bytes.length - 2] = bits >>> 8;
  bytes[bytes.length - 1] = bits & 0xff;
  return bytes;
}

/** A text without white space decoded into a new array of `size(decoded length)` bytes, or null. */
function decodeWithoutWhitespace(data: string, size: (decodedLength: number) => number): Uint8Array | null {
  const length = dataLength(data);
  const bytes = new Uint8Array(size(Math.floor((length * 3) / 4)));
  return decodeData(data, length, bytes) ? bytes : null;
}

/**
 * A text read the forgiving way (ASCII whitespace ignored, trailing "="
 * optional) into a new array of `size(decoded length)` bytes: zero-filled
 * past the data, the data cut where the array ends. Null when the text is
 * not base64 even so.
 */
function decodeToSize(text: string, size: (decodedLength: number) => number): Uint8Array | null {
  // Files hold no white space in their base64, so it is looked for only when a first reading fails.
  const decoded = decodeWithoutWhitespace(text, size);
  if (decoded || !anyAsciiWhitespace.test(text)) return decoded;
  return decodeWithoutWhitespace(text.replace(asciiWhitespace, ''), size);
}

/**
 * The bytes of a base64 text read the forgiving way: ASCII whitespace is
 * ignored and trailing "=" padding is optional. Null when the text is not
 * base64 even so.
 */
export function decodeForgivingBase64(text: string): Uint8Array | null {
  return decodeToSize(text, (decodedLength) => decodedLength);
}

/**
 * A base64 text decoded to exactly `count` bytes: longer data is cut and
 * shorter data extended with zeros. Null when the text is not base64.
 */
export function decodeSizedBase64(text: string, count: number): Uint8Array | null {
  return decodeToSize(text, () => count);
}

/** Whether a text is base64 by the forgiving rule, found without keeping its bytes. */
export function isForgivingBase64(text: string): boolean {
  return decodeToSize(text, () => 0) !== null;
}
