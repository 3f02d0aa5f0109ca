import { describe, expect, it } from 'vitest';
import { sameProps } from './memoWithLatestHandlers';

describe('sameProps', () => {
  const rows = [{ id: 'a', title: 'One', dirty: false }];
  const handler = () => {};
  it.each([
    ['the very same values', { rows, handler, n: 1 }, { rows, handler, n: 1 }, true],
    ['rows made anew from the same values', { rows }, { rows: [{ ...rows[0] }] }, true],
    ['path of the same names', { path: ['a', 'b'] }, { path: ['a', 'b'] }, true],
    ['a row whose value changed', { rows }, { rows: [{ ...rows[0], dirty: true }] }, false],
    ['a row more', { rows }, { rows: [...rows, rows[0]] }, false],
    ['a row with a field more', { rows }, { rows: [{ ...rows[0], extra: 1 }] }, false],
    ['an object made anew (not an array)', { box: { x: 1 } }, { box: { x: 1 } }, false],
    ['a new handler', { handler }, { handler: () => {} }, false],
    ['a prop more', { n: 1 }, { n: 1, m: 2 }, false],
    ['a prop gone', { n: 1, m: undefined }, { n: 1 }, false],
  ])('%s', (_, before, after, same) => {
    expect(sameProps(before, after)).toBe(same);
  });
});
