import { describe, expect, it } from 'vitest';
import { formatFieldValue, roundToPrecision } from './fieldValueRounding';

describe('numeric field rounding and display', () => {
  it.each([
    [12.25, 1, 12.3],
    [12.04, 1, 12],
    [-2.5, 0, -2],
    [2.5, 0, 3],
    [7.126, 2, 7.13],
  ])('%s rounded to %s decimals is %s', (value, precision, expected) => {
    expect(roundToPrecision(value, precision)).toBe(expected);
  });

  it.each([
    [12, 1, '12.0'],
    [12.345, 2, '12.35'],
    [3.6, 0, '4'],
    [-0.4, 0, '0'],
  ])('%s with %s decimals shows as "%s"', (value, precision, expected) => {
    expect(formatFieldValue(value, precision)).toBe(expected);
  });
});
