import { describe, expect, it } from 'vitest';
import { canonicalCodes, huffmanCodeLengths } from './huffmanCodes';

/** The Kraft sum of the lengths: exactly 1 for a complete prefix code. */
function kraftSum(lengths: Uint8Array): number {
  return [...lengths].reduce((sum, length) => sum + (length > 0 ? 2 ** -length : 0), 0);
}

describe('huffmanCodeLengths', () => {
  it('gives frequent symbols short codes and skips unused ones', () => {
    const lengths = huffmanCodeLengths([10, 0, 1, 1, 4], 15);
    expect([...lengths]).toEqual([1, 0, 3, 3, 2]);
    expect(kraftSum(lengths)).toBe(1);
  });

  it('keeps a complete code within the limit when the tree would grow deeper', () => {
    // Fibonacci frequencies build the deepest tree there is: 29 levels unlimited.
    const fibonacci = [1, 1];
    while (fibonacci.length < 30) fibonacci.push(fibonacci.at(-1)! + fibonacci.at(-2)!);
    for (const limit of [15, 7]) {
      const lengths = huffmanCodeLengths(fibonacci.slice(0, 19 + (limit === 15 ? 11 : 0)), limit);
      expect(Math.max(...lengths)).toBeLessThanOrEqual(limit);
      expect(kraftSum(lengths)).toBe(1);
    }
  });

  it('gives a lone symbol one bit and no symbols nothing', () => {
    expect([...huffmanCodeLengths([0, 5, 0], 15)]).toEqual([0, 1, 0]);
    expect([...huffmanCodeLengths([0, 0], 15)]).toEqual([0, 0]);
  });
});

describe('canonicalCodes', () => {
  it('numbers codes by length, then symbol, written lowest bit first', () => {
    // Lengths 2, 1, 3, 3 give the codes 10, 0, 110, 111, reversed for writing.
    expect([...canonicalCodes(Uint8Array.of(2, 1, 3, 3))]).toEqual([0b01, 0b0, 0b011, 0b111]);
  });
});
