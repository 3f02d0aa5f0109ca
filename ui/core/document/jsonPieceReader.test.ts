import { describe, expect, it } from 'vitest';
import { decodeForgivingBase64, encodeBase64 } from './base64Bytes';
import { DecodedBase64Text } from './decodedBase64Text';
import { JsonPieceReader, type JsonPath, type JsonPieceOptions } from './jsonPieceReader';

const utf8 = new TextEncoder();

/** The bytes cut into pieces of `size` (the last may be shorter). */
function piecesOf(bytes: Uint8Array, size: number): Uint8Array[] {
  const pieces: Uint8Array[] = [];
  for (let at = 0; at < bytes.length; at += size) pieces.push(bytes.slice(at, at + size));
  return pieces;
}

function readInPieces(bytes: Uint8Array, size: number, options: JsonPieceOptions = {}): unknown {
  const reader = new JsonPieceReader(options);
  // Every piece arrives in the same array, spoilt once pushed, as a sender reading into it again
  // would: the reader may keep nothing of a piece.
  const carrier = new Uint8Array(size);
  for (const piece of piecesOf(bytes, size)) {
    carrier.set(piece);
    reader.push(carrier.subarray(0, piece.length));
    carrier.fill(0x22);
  }
  return reader.finish();
}

/** What the whole text gives: TextDecoder, then JSON.parse. */
function readWhole(bytes: Uint8Array): unknown {
  return JSON.parse(new TextDecoder().decode(bytes));
}

const pieceSizes = [1, 2, 3, 7, 1 << 20];

describe('JsonPieceReader', () => {
  it.each([
    ['every kind of value', '{"a": 1, "b": [true, false, null], "c": {"d": -0.5e-3, "e": ""}, "f": [[], {}]}'],
    ['numbers of every form', '[0, -0, 12, -3.25, 1E5, 2e-2, 1.5E+3, 123456789012345678901234567890]'],
    ['escapes, backslash runs before quotes and multi-byte characters', String.raw`["a\"b", "c\\", "\\\\\"", "\u00e9\n\t\/", "ünï 😀", "\ud83d\ude00"]`],
    ['a later duplicate key', '{"k": 1, "j": 2, "k": 3}'],
    ['a bare string', '"plain"'],
    ['a bare number with white space around', ' \r\n\t42 \n'],
    ['keys that look like list positions', '{"b": 1, "2": 2, "1": 3}'],
    ['long strings with and without escapes', `["${'x'.repeat(5000)}", "${'y\\n'.repeat(3000)}"]`],
  ])('reads %s as JSON.parse does, cut anywhere', (_, text) => {
    const bytes = utf8.encode(text);
    for (const size of pieceSizes) expect(readInPieces(bytes, size)).toEqual(readWhole(bytes));
    expect(Object.is((readInPieces(utf8.encode('[-0]'), 1) as number[])[0], -0)).toBe(true);
  });

  it('makes "__proto__" an own member, as JSON.parse does, without touching the prototype', () => {
    const value = readInPieces(utf8.encode('{"__proto__": {"polluted": true}, "a": 1}'), 3) as Record<string, unknown>;
    expect(Object.getPrototypeOf(value)).toBe(Object.prototype);
    expect(Object.keys(value)).toEqual(['__proto__', 'a']);
    expect(value).toEqual(JSON.parse('{"__proto__": {"polluted": true}, "a": 1}'));
  });

  it('replaces invalid UTF-8 inside strings as TextDecoder does, also where a character is cut between pieces', () => {
    const bytes = Uint8Array.of(0x5b, 0x22, 0xe2, 0x82, 0x22, 0x2c, 0x22, 0xc3, 0xa9, 0xff, 0x22, 0x5d);
    for (const size of pieceSizes) expect(readInPieces(bytes, size)).toEqual(readWhole(bytes));
  });

  it('skips a leading byte-order mark as TextDecoder does, or keeps it (and refuses the text) when told', () => {
    const bytes = Uint8Array.of(0xef, 0xbb, 0xbf, ...utf8.encode('{"a": 1}'));
    for (const size of pieceSizes) expect(readInPieces(bytes, size)).toEqual({ a: 1 });
    expect(() => readInPieces(bytes, 2, { keepByteOrderMark: true })).toThrow(SyntaxError);
    expect(readInPieces(Uint8Array.of(0x31), 1)).toBe(1);
  });

  it.each([
    ['an empty text', ''],
    ['a cut object', '{"a": 1'],
    ['a cut string', '["abc'],
    ['a missing colon', '{"a" 1}'],
    ['a trailing comma', '[1, 2,]'],
    ['a second value', '{} {}'],
    ['a number with a leading zero', '[01]'],
    ['a number with a plus sign', '[+1]'],
    ['a misspelt literal', '[ture]'],
    ['a bad escape', String.raw`["\x41"]`],
    ['a raw line break in a string', '["a\nb"]'],
    ['a raw tab in a long string', `["${'z'.repeat(100)}\t"]`],
    ['a single quote', "['a']"],
    ['a closing bracket of the wrong kind', '{"a": [1}]'],
    ['a key that is not a string', '{a: 1}'],
  ])('refuses %s as JSON.parse does', (_, text) => {
    const bytes = utf8.encode(text);
    expect(() => readWhole(bytes)).toThrow(SyntaxError);
    for (const size of pieceSizes) expect(() => readInPieces(bytes, size)).toThrow(SyntaxError);
  });
});

describe('strings taken as base64 at the places named', () => {
  const bytes = Uint8Array.from({ length: 3000 }, (_, i) => (i * 37 + (i >> 5)) & 0xff);
  const atImages = (path: JsonPath) => path[0] === 'images';
  const texts = [encodeBase64(bytes), encodeBase64(bytes.subarray(0, 2999)), encodeBase64(bytes.subarray(0, 2998)), 'QQ', ''];

  it('decodes plain base64 there to the bytes the forgiving reading gives, cut anywhere, and leaves text elsewhere alone', () => {
    const text = JSON.stringify({ images: texts, other: [texts[0]] });
    for (const size of [7, 4096, 1 << 20]) {
      const value = readInPieces(utf8.encode(text), size, { base64At: atImages }) as { images: DecodedBase64Text[]; other: string[] };
      value.images.forEach((decoded, k) => {
        expect(decoded).toBeInstanceOf(DecodedBase64Text);
        expect(decoded.bytes).toEqual(decodeForgivingBase64(texts[k]));
        expect(decoded.textLength).toBe(texts[k].length);
      });
      expect(value.other).toEqual([texts[0]]);
    }
  });

  it.each([
    ['white space', 'QUJD REVG'],
    ['an escaped character', String.raw`QUJD\u0052EVG`],
    ['padding in the middle', 'QQ==QQ=='],
    ['a length that cannot be base64', 'QUJDR'],
    ['a character outside the alphabet', 'QUJD-EVG'],
  ])('keeps a text with %s as the string, for the forgiving reading to judge', (_, stored) => {
    const text = `{"images": ["${stored}"]}`;
    expect(readInPieces(utf8.encode(text), 3, { base64At: atImages })).toEqual(JSON.parse(text));
  });
});
