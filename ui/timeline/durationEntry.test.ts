import { describe, expect, it } from 'vitest';
import { parseDurationEntry } from './durationEntry';

describe('duration entry', () => {
  it.each([
    ['0', null],
    ['abc', null],
    ['', null],
    ['-40', null],
    ['Infinity', null],
    ['20000', 10000],
    ['5', 10],
    ['99.6', 100],
    [' 120 ', 120],
  ])('%j stores %j', (text, expected) => {
    expect(parseDurationEntry(text)).toBe(expected);
  });
});
