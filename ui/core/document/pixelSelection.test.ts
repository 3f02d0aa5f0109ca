import { describe, expect, it } from 'vitest';
import { PixelSelection } from './pixelSelection';
import { combineSelection, invertedSelection, pixelKey } from './selectionSet';

describe('PixelSelection', () => {
  it('reads as the set of its keys in row order, and changes as one', () => {
    const selection = PixelSelection.fromKeys(['2,1', '-1,0', '0,0']) as PixelSelection;
    expect([...selection]).toEqual(['-1,0', '0,0', '2,1']);
    expect(selection).toEqual(new Set(['-1,0', '0,0', '2,1']));
    expect(selection.has('2,1')).toBe(true);
    expect(selection.has('1,1')).toBe(false);
    expect(selection.has('02,1')).toBe(false);
    expect(selection.bounds()).toEqual({ x: -1, y: 0, w: 4, h: 2 });

    selection.add('5,-3');
    expect(selection.size).toBe(4);
    expect(selection.bounds()).toEqual({ x: -1, y: -3, w: 7, h: 5 });
    expect(selection.delete('5,-3')).toBe(true);
    expect(selection.delete('5,-3')).toBe(false);
    expect(selection.bounds()).toEqual({ x: -1, y: 0, w: 4, h: 2 });
    selection.clear();
    expect(selection.size).toBe(0);
    expect(selection.bounds()).toBeNull();
  });

  it('gives the part on the canvas as a canvas mask, null when none of it is there', () => {
    const selection = PixelSelection.fromKeys(['-1,0', '1,0', '2,2']) as PixelSelection;
    expect(Array.from(selection.canvasMask(3, 2) ?? [])).toEqual([0, 1, 0, 0, 0, 0]);
    expect((PixelSelection.fromKeys(['5,5']) as PixelSelection).canvasMask(3, 2)).toBeNull();
  });

  it.each([
    ['a key no pixel has', ['1,1', 'layer']],
    ['a key written otherwise', ['1,1', '1, 2']],
    ['keys too far apart for a mask', ['1,1', '100000,100000']],
  ])('keeps a set with %s as a set of keys, combined key by key', (_, keys) => {
    expect(PixelSelection.fromKeys(keys)).toBeNull();
    expect(combineSelection(new Set(keys), new Set(['1,1', '7,7']), 'add')).toEqual(new Set([...keys, '7,7']));
    expect(combineSelection(new Set(keys), new Set(['1,1']), 'intersect')).toEqual(new Set(['1,1']));
  });

  it('combines and inverts masks as it did sets of keys', () => {
    const square = PixelSelection.fromKeys([pixelKey(0, 0), pixelKey(1, 0), pixelKey(0, 1), pixelKey(1, 1)]);
    const column = new Set([pixelKey(1, 0), pixelKey(1, 1), pixelKey(1, 2)]);
    expect(combineSelection(square, column, 'add')).toEqual(new Set(['0,0', '1,0', '0,1', '1,1', '1,2']));
    expect(combineSelection(square, column, 'subtract')).toEqual(new Set(['0,0', '0,1']));
    expect(combineSelection(square, column, 'intersect')).toEqual(new Set(['1,0', '1,1']));
    expect(combineSelection(square, square as PixelSelection, 'subtract')).toBeNull();
    expect(invertedSelection(square, 2, 3)).toEqual(new Set(['0,2', '1,2']));
    expect(invertedSelection(PixelSelection.all(2, 2), 2, 2)).toBeNull();
  });
});
