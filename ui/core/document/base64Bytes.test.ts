import { describe, expect, it } from 'vitest';
import { decodeForgivingBase64, decodeSizedBase64, encodeBase64 } from './base64Bytes';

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
});
