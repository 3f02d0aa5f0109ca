import { describe, expect, it } from 'vitest';
import { base64Chunks, decodeForgivingBase64, decodeSizedBase64, encodeBase64, isForgivingBase64 } from './base64Bytes';

const ascii = (text: string): Uint8Array => new TextEncoder().encode(text);

describe('encodeBase64', () => {
  it.each([
    ['', ''],
    ['f', 'Zg=='],
    ['fo', 'Zm8='],
    ['foo', 'Zm9v'],
    ['foobar', 'Zm9vYmFy'],
  ])('encodes %j as %j', (text, encoded) => {
    expect(encodeBase64(ascii(text))).toBe(encoded);
  });

  it('uses "+" and "/" and round-trips every byte value across chunk boundaries', () => {
    expect(encodeBase64(Uint8Array.of(0xfb, 0xff))).toBe('+/8=');
    const bytes = Uint8Array.from({ length: 3 * 8192 + 7 }, (_, i) => (i * 37) & 0xff);
    expect(decodeForgivingBase64(encodeBase64(bytes))).toEqual(bytes);
  });

  it('encodes short, long (past one piece) and short again, each to its own text alone', () => {
    // Node's Buffer is the reference; the sizes take the kept codes from nothing to a whole piece.
    for (const length of [4, 1, 2 * 786_432 + 5, 7, 100_000, 2]) {
      const bytes = Uint8Array.from({ length }, (_, i) => (i * 29 + length) & 0xff);
      expect(encodeBase64(bytes)).toBe(Buffer.from(bytes).toString('base64'));
    }
  });
});

describe('base64Chunks', () => {
  it('gives the text of encodeBase64 in pieces of bounded size, padded only at the end', () => {
    const bytes = Uint8Array.from({ length: 2 * 786_432 + 1 }, (_, i) => (i * 53) & 0xff);
    const pieces = [...base64Chunks(bytes)];
    expect(pieces.map((piece) => piece.length)).toEqual([1 << 20, 1 << 20, 4]);
    expect(pieces.map((piece) => new TextDecoder().decode(piece)).join('')).toBe(encodeBase64(bytes));
    expect([...base64Chunks(new Uint8Array(0))]).toEqual([]);
  });
});

describe('decodeForgivingBase64', () => {
  it.each([
    ['Zm9vYmFy', 'foobar'],
    ['Zm8', 'fo'],
    ['Zg', 'f'],
    [' Zm9v\n YmE=\t', 'fooba'],
    ['', ''],
  ])('reads %j', (text, decoded) => {
    expect(decodeForgivingBase64(text)).toEqual(ascii(decoded));
  });

  it.each([
    ['a length of one more than a multiple of four', 'Zm9vY'],
    ['a character outside the alphabet', 'Zm9-'],
    ['padding in the middle', 'Zg==Zg=='],
    ['three padding characters', 'Z==='],
    ['a character beyond ASCII', 'Zm9é'],
  ])('refuses %s', (_, text) => {
    expect(decodeForgivingBase64(text)).toBeNull();
  });
});

describe('decodeSizedBase64', () => {
  it('extends short data with zeros, cuts long data and keeps an exact fit', () => {
    expect(decodeSizedBase64('AQID', 5)).toEqual(Uint8Array.of(1, 2, 3, 0, 0));
    expect(decodeSizedBase64('AQID', 2)).toEqual(Uint8Array.of(1, 2));
    expect(decodeSizedBase64('AQID', 3)).toEqual(Uint8Array.of(1, 2, 3));
    expect(decodeSizedBase64('A', 3)).toBeNull();
  });

  it('cuts inside a group and past white space alike, and still refuses a bad character beyond the cut', () => {
    expect(decodeSizedBase64('AQIDBAUG', 4)).toEqual(Uint8Array.of(1, 2, 3, 4));
    expect(decodeSizedBase64('AQ ID\nBA==', 4)).toEqual(Uint8Array.of(1, 2, 3, 4));
    expect(decodeSizedBase64('AQIDBA*G', 2)).toBeNull();
  });
});

describe('decoding texts longer than one piece', () => {
  const bytes = Uint8Array.from({ length: 100_002 }, (_, i) => (i * 131 + (i >> 8)) & 0xff);
  const text = encodeBase64(bytes);
  /** Byte arrays compared through their base64 texts, which is far quicker than element by element. */
  const asText = (decoded: Uint8Array | null): string | null => decoded && encodeBase64(decoded);

  it('gives back every byte, whole or cut anywhere', () => {
    expect(asText(decodeForgivingBase64(text))).toBe(text);
    expect(asText(decodeSizedBase64(text, 70_001))).toBe(encodeBase64(bytes.subarray(0, 70_001)));
    expect(asText(decodeSizedBase64(`${text.slice(0, 70_000)}\n${text.slice(70_000)}`, 100_002))).toBe(text);
  });

  it('still refuses a character outside the alphabet far past the cut', () => {
    const damaged = `${text.slice(0, -8)}*${text.slice(-7)}`;
    expect(decodeSizedBase64(damaged, 10)).toBeNull();
    expect(isForgivingBase64(`${text.slice(0, -4)}é${text.slice(-3)}`)).toBe(false);
  });
});

describe('isForgivingBase64', () => {
  it.each([
    ['Zm9vYmFy', true],
    [' Zm9v\n YmE=', true],
    ['', true],
    ['Zm9vY', false],
    ['Zm9-', false],
  ])('finds %j base64: %s', (text, expected) => {
    expect(isForgivingBase64(text)).toBe(expected);
  });
});
