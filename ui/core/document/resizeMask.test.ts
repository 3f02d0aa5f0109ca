import { describe, expect, it } from 'vitest';
import { resizeMask } from './resizeMask';

describe('resizeMask', () => {
  // Row-major 4 × 2: columns 0 and 3 selected in the first row.
  const mask = Uint8Array.from([1, 0, 0, 1, 0, 0, 0, 0]);

  it('shifts by the offset and drops what falls off', () => {
    expect(Array.from(resizeMask(mask, 4, 2, 4, 2, -2, 0) ?? [])).toEqual([0, 1, 0, 0, 0, 0, 0, 0]);
  });

  it('carries the content onto a larger canvas', () => {
    expect(Array.from(resizeMask(mask, 4, 2, 5, 2, 1, 1) ?? [])).toEqual([0, 0, 0, 0, 0, 0, 1, 0, 0, 1]);
  });

  it('is null when nothing stays selected', () => {
    expect(resizeMask(mask, 4, 2, 2, 2, 0, -1)).toBeNull();
  });
});
