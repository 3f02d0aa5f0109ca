import { describe, expect, it } from 'vitest';
import { allZero, bytesEqual } from './bytesEqual';

/** A view of the bytes that starts `offset` bytes into a larger buffer. */
function viewAt(bytes: readonly number[], offset: number): Uint8Array {
  const view = new Uint8Array(new ArrayBuffer(bytes.length + offset + 3), offset, bytes.length);
  view.set(bytes);
  return view;
}

describe('bytesEqual', () => {
  // Lengths of 0..9 bytes cover no whole word, whole words only, and words with a tail.
  const lengths = [0, 1, 3, 4, 5, 8, 9];

  it.each([
    [0, 0],
    [0, 1],
    [1, 1],
    [2, 0],
  ])('finds every single differing byte with the buffers at offsets %i and %i', (offsetA, offsetB) => {
    for (const length of lengths) {
      const bytes = Array.from({ length }, (_, i) => i + 1);
      expect(bytesEqual(viewAt(bytes, offsetA), viewAt(bytes, offsetB))).toBe(true);
      for (let at = 0; at < length; at++) {
        const changed = bytes.slice();
        changed[at] = 0;
        expect(bytesEqual(viewAt(bytes, offsetA), viewAt(changed, offsetB))).toBe(false);
      }
    }
  });

  it('tells buffers of different lengths apart, even when one starts the other', () => {
    expect(bytesEqual(Uint8Array.of(1, 2, 3, 4), Uint8Array.of(1, 2, 3, 4, 0))).toBe(false);
  });
});

describe('allZero', () => {
  it.each([0, 3])('finds a set byte anywhere, the buffer at offset %i', (offset) => {
    for (const length of [0, 1, 4, 7, 8]) {
      expect(allZero(viewAt(new Array<number>(length).fill(0), offset))).toBe(true);
      for (let at = 0; at < length; at++) {
        const bytes = new Array<number>(length).fill(0);
        bytes[at] = 128;
        expect(allZero(viewAt(bytes, offset))).toBe(false);
      }
    }
  });
});
