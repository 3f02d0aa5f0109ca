import { describe, expect, it } from 'vitest';
import { encodeBase64 } from './base64Bytes';
import { jsonByteChunks } from './jsonByteChunks';

function joinedText(value: unknown): string {
  const decoder = new TextDecoder();
  return [...jsonByteChunks(value)].map((piece) => decoder.decode(piece, { stream: true })).join('') + decoder.decode();
}

describe('jsonByteChunks', () => {
  it.each([
    ['an object of every plain kind', { a: 1, b: 'two', c: true, d: null, e: [1, [2, []], {}], f: { g: { h: -0.5 } } }],
    ['members JSON.stringify leaves out', { a: undefined, b: () => 1, c: 2, d: { e: undefined } }],
    ['list entries JSON.stringify writes as null', [undefined, () => 1, Number.NaN, Infinity]],
    ['texts that need escapes', ['quote " back \\ line\n', 'tab\t', '\u0001', 'ünï \u{1F600}', '\ud800']],
    ['numbers in their shortest form', [-0, 1e21, 0.1, 123456789012, -7]],
    ['a bare text', 'plain'],
    ['an empty list', []],
  ])('writes %s as JSON.stringify does with two-space indentation', (_, value) => {
    expect(joinedText(value)).toBe(JSON.stringify(value, null, 2));
  });

  it('writes byte arrays as base64 texts wherever they stand', () => {
    const image = Uint8Array.of(1, 2, 3, 4, 250);
    const value = { images: [image, new Uint8Array(0)], part: { images: [image] }, after: 1 };
    const asText = { images: [encodeBase64(image), ''], part: { images: [encodeBase64(image)] }, after: 1 };
    expect(joinedText(value)).toBe(JSON.stringify(asText, null, 2));
  });

  it('hands a long list on in pieces of bounded size', () => {
    const runs = Array.from({ length: 100_000 }, (_, i) => i);
    const pieces = [...jsonByteChunks({ runs })];
    expect(pieces.length).toBeGreaterThan(10);
    expect(Math.max(...pieces.map((piece) => piece.length))).toBeLessThan(70_000);
    expect(joinedText({ runs })).toBe(JSON.stringify({ runs }, null, 2));
  });
});
