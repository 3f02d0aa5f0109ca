import { describe, expect, it } from 'vitest';
import { onionSkinFrames } from './onionSkinFrames';

const ids = ['a', 'b', 'c', 'd', 'e'];

describe('onion skin frames', () => {
  it.each([
    ['c', 1, 1, ['b'], ['d']],
    ['c', 2, 4, ['b', 'a'], ['d', 'e']],
    ['a', 3, 0, [], []],
    ['e', 4, 2, ['d', 'c', 'b', 'a'], []],
    ['gone', 1, 1, [], []],
  ])('around %s, %d before and %d after', (active, before, after, previous, next) => {
    expect(onionSkinFrames(ids, active, before, after)).toEqual({ previous, next });
  });
});
