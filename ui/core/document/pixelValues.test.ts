import { describe, expect, it } from 'vitest';
import { runsOfAscendingIndices } from './pixelRuns';
import { compactPixelValues, pixelValuesBytes, readPixelValues, writePixelValues } from './pixelValues';

describe('compact pixel values', () => {
  // How many distinct slots, and the bytes a value takes packed (0 for one value, 1 when kept as they are).
  const kinds: [number, number][] = [
    [1, 0],
    [2, 1 / 8],
    [4, 2 / 8],
    [16, 4 / 8],
    [17, 1],
  ];

  it('packs a list of any length in as few bits as its slots need, and writes it back exactly', () => {
    for (const [distinct, bytesPerValue] of kinds) {
      for (const length of [1, 7, 8, 9, 15, 16, 17, 31, 1000]) {
        const values = Uint8Array.from({ length }, (_, i) => 3 + ((Math.imul(i + 1, 2654435761) >>> 16) % distinct) * 5);
        const label = `${distinct} slots, ${length} values`;
        const compact = compactPixelValues(values);
        const seen = new Set(values).size;
        expect(pixelValuesBytes(compact), label).toBeLessThanOrEqual(Math.ceil(length * (seen === 1 ? 0 : bytesPerValue)) + 16);
        // Scattered runs: every index but each third, in a buffer with other bytes between.
        const indices = Array.from({ length }, (_, i) => i + (i >> 1));
        const runs = runsOfAscendingIndices(indices);
        const pixels = new Uint8Array(indices[length - 1] + 2).fill(255);
        writePixelValues(pixels, runs, compact);
        expect(Array.from(indices, (index) => pixels[index]), label).toEqual(Array.from(values));
        expect(pixels.filter((value) => value === 255).length, label).toBe(pixels.length - length);
        const read = readPixelValues(pixels, runs);
        const again = new Uint8Array(pixels.length);
        writePixelValues(again, runs, read);
        expect(Array.from(indices, (index) => again[index]), `${label} read back`).toEqual(Array.from(values));
      }
    }
  });
});
