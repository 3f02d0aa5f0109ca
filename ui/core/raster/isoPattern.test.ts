import { describe, expect, it } from 'vitest';
import { parseIsoPattern } from './isoPattern';

describe('parseIsoPattern', () => {
  it.each([
    ['2,1', [2, 1]],
    [' 3 ', [3]],
    ['1, 1 ,2', [1, 1, 2]],
    ['64', [64]],
    ['2,,1', [2]],
    ['0', [2]],
    ['65', [2]],
    ['', [2]],
    ['1.5', [2]],
    ['-1', [2]],
    ['2,x', [2]],
  ])('reads %j as %j', (text, pattern) => {
    expect(parseIsoPattern(text)).toEqual(pattern);
  });
});
