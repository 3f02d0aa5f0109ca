import { describe, expect, it } from 'vitest';
import { scale2x } from './scale2x';

describe('scale2x', () => {
  it('turns a single pixel into four copies', () => {
    expect(Array.from(scale2x(Uint8Array.of(7), 1, 1))).toEqual([7, 7, 7, 7]);
  });

  it('rounds a diagonal instead of doubling its steps', () => {
    const out = scale2x(Uint8Array.of(1, 0, 0, 1), 2, 2);
    expect(Array.from(out)).toEqual([
      1, 1, 0, 0,
      1, 0, 1, 0,
      0, 1, 0, 1,
      0, 0, 1, 1,
    ]);
  });

  it('keeps flat areas and straight edges blocky', () => {
    const out = scale2x(Uint8Array.of(2, 2, 5, 5), 2, 2);
    expect(Array.from(out)).toEqual([2, 2, 2, 2, 2, 2, 2, 2, 5, 5, 5, 5, 5, 5, 5, 5]);
  });
});
