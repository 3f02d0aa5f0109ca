import { describe, expect, it } from 'vitest';
import { packRgba } from '../core/document/color';
import { dominantColorHex } from './dominantColorHex';

const colors = [0, packRgba(255, 170, 0), packRgba(18, 52, 86), packRgba(1, 2, 3, 100)];

describe('dominantColorHex', () => {
  it.each([
    ['the slot most pixels hold', [2, 1, 2, 0, 0, 0, 2], '#123456'],
    ['on a tie, the slot met first, even when the other reaches the count first', [1, 2, 2, 1], '#ffaa00'],
    ['transparent pixels never, however many', [0, 0, 0, 0, 2], '#123456'],
    ['a translucent colour without its alpha', [3, 3, 1], '#010203'],
    ['grey for a sheet with no drawn pixel', [0, 0, 0], '#808080'],
    ['grey for an empty sheet', [], '#808080'],
  ])('picks %s', (_, indices, hex) => {
    expect(dominantColorHex({ indices: Uint8Array.from(indices) }, { colors })).toBe(hex);
  });
});
