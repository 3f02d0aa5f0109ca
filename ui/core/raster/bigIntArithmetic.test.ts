import { describe, expect, it } from 'vitest';
import { ceilDiv, floorDiv } from './bigIntArithmetic';

describe('floorDiv and ceilDiv', () => {
  it.each([
    [7n, 2n, 3n, 4n],
    [-7n, 2n, -4n, -3n],
    [6n, 3n, 2n, 2n],
    [-6n, 3n, -2n, -2n],
    [0n, 5n, 0n, 0n],
    [-1n, 10n ** 30n, -1n, 0n],
  ])('round %s / %s down to %s and up to %s', (dividend, divisor, down, up) => {
    expect(floorDiv(dividend, divisor)).toBe(down);
    expect(ceilDiv(dividend, divisor)).toBe(up);
  });
});
