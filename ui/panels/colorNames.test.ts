import { describe, expect, it } from 'vitest';
import { lookupColorName } from './colorNames';

describe('colour names', () => {
  it.each([
    ['#14141a', '墨'],
    ['#14141A', '墨'],
    ['#e298ac', '桜'],
    ['#14141a80', undefined],
    ['transparent', undefined],
    ['#000000', undefined],
  ])('%s is called %s', (hex, name) => {
    expect(lookupColorName(hex)).toBe(name);
  });
});
