import { describe, expect, it } from 'vitest';
import { combineSelection, invertedSelection, type SelectionMode } from './selectionSet';

const keys = (set: Set<string> | null) => (set ? [...set].sort() : null);

describe('combineSelection', () => {
  const current = new Set(['0,0', '1,0']);
  const added = new Set(['1,0', '2,0']);

  it.each<[SelectionMode, string[] | null]>([
    ['new', ['1,0', '2,0']],
    ['add', ['0,0', '1,0', '2,0']],
    ['subtract', ['0,0']],
    ['intersect', ['1,0']],
  ])('mode %s', (mode, expected) => {
    expect(keys(combineSelection(current, added, mode))).toEqual(expected);
  });

  it.each<[SelectionMode, string[] | null]>([
    ['new', ['1,0', '2,0']],
    ['add', ['1,0', '2,0']],
    ['subtract', null],
    ['intersect', null],
  ])('treats no selection as empty in mode %s', (mode, expected) => {
    expect(keys(combineSelection(null, added, mode))).toEqual(expected);
  });

  it('gives null rather than an empty set', () => {
    expect(combineSelection(current, current, 'subtract')).toBeNull();
    expect(combineSelection(current, new Set(), 'new')).toBeNull();
  });
});

describe('invertedSelection', () => {
  it('lists the unselected pixels in row order', () => {
    expect([...(invertedSelection(new Set(['1,0', '0,1']), 2, 2) ?? [])]).toEqual(['0,0', '1,1']);
    expect(invertedSelection(null, 1, 2)).toEqual(new Set(['0,0', '0,1']));
  });

  it('gives null when every pixel was selected', () => {
    expect(invertedSelection(new Set(['0,0', '1,0']), 2, 1)).toBeNull();
  });
});
