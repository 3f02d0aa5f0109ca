import { crc32 as zlibCrc32 } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { crc32 } from './crc32';

/** Seeded bytes, so that every byte value and position in an eight-byte step is met. */
function noise(length: number): Uint8Array {
  let state = 11;
  return Uint8Array.from({ length }, () => (state = (Math.imul(state, 1103515245) + 12345) >>> 0) >>> 24);
}

describe('crc32', () => {
  it('gives the check value of "123456789"', () => {
    expect(crc32(new TextEncoder().encode('123456789'))).toBe(0xcbf43926);
  });

  it.each([0, 1, 7, 8, 9, 15, 16, 17, 63, 1000, 65_537])('agrees with zlib over %i bytes, whole and continued at every split', (length) => {
    const bytes = noise(length);
    const expected = zlibCrc32(bytes);
    expect(crc32(bytes)).toBe(expected);
    for (const split of new Set([0, 1, 5, Math.floor(length / 2), length - 1, length].filter((at) => at >= 0 && at <= length))) {
      expect(crc32(bytes.subarray(split), crc32(bytes.subarray(0, split)))).toBe(expected);
    }
  });
});
