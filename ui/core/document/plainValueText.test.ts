import { describe, expect, it } from 'vitest';
import { plainValueText } from './plainValueText';

describe('plainValueText', () => {
  it.each<[unknown, string]>([
    [undefined, 'undefined'],
    [null, 'null'],
    ['layer-1', 'layer-1'],
    [0.1 + 0.2, '0.30000000000000004'],
    [1e21, '1e+21'],
    [-0, '0'],
    [true, 'true'],
    [[1, 'a'], '[1,"a"]'],
    [{ a: 1 }, '{"a":1}'],
  ])('shows %j as %s', (value, text) => {
    expect(plainValueText(value)).toBe(text);
  });
});
