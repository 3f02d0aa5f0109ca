import { describe, expect, it } from 'vitest';
import { uniquePartName } from './uniquePartName';

describe('uniquePartName', () => {
  it.each([
    ['Layer 3', ['Symbol 1', 'Symbol 2'], 'Symbol 3'],
    [undefined, [], 'Symbol 1'],
    [null, ['Symbol 2'], 'Symbol 1'],
    ['Hero', ['Hero'], 'Hero 2'],
    ['Hero', ['Hero', 'Hero 2'], 'Hero 3'],
    ['Hero', ['Symbol 1'], 'Hero'],
    ['Layer 3b', ['Layer 3b'], 'Layer 3b 2'],
    ['Layer ', [], 'Layer '],
  ])('names %s among %j as %s', (name, existing, expected) => {
    expect(uniquePartName(name, existing, 'Symbol')).toBe(expected);
  });
});
