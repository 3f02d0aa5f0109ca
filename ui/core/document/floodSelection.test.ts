import { describe, expect, it } from 'vitest';
import { floodSelection, magicWandSelection } from './floodSelection';
import { indexSelection, indicesSelection, opaqueSelection } from './pixelSelections';

const sorted = (set: Set<string>) => [...set].sort();

/*
 * 4 × 3:
 *   0 1 1 0
 *   0 1 2 0
 *   2 2 2 0
 */
const pixels = Uint8Array.from([0, 1, 1, 0, 0, 1, 2, 0, 2, 2, 2, 0]);

describe('magicWandSelection', () => {
  it('selects the connected region of the clicked index, transparent ones too', () => {
    expect(sorted(magicWandSelection(pixels, 4, 3, 0, 0))).toEqual(['0,0', '0,1']);
    expect(sorted(magicWandSelection(pixels, 4, 3, 2, 0))).toEqual(['1,0', '1,1', '2,0']);
  });

  it('continues across a wrapping edge only', () => {
    expect(sorted(magicWandSelection(pixels, 4, 3, 0, 0, 'x'))).toEqual(['0,0', '0,1', '3,0', '3,1', '3,2']);
    expect(sorted(magicWandSelection(pixels, 4, 3, 0, 0, 'y'))).toEqual(['0,0', '0,1']);
  });

  it('is empty off the canvas', () => {
    expect(magicWandSelection(pixels, 4, 3, 4, 0, 'both').size).toBe(0);
  });
});

describe('floodSelection', () => {
  it('spreads over every index of the set and stops at the others', () => {
    expect(floodSelection(pixels, 4, 3, 1, 0, new Set([1, 2])).size).toBe(7);
    expect(sorted(floodSelection(pixels, 4, 3, 3, 0, new Set([0])))).toEqual(['3,0', '3,1', '3,2']);
  });

  it('is empty when the start does not match', () => {
    expect(floodSelection(pixels, 4, 3, 0, 0, new Set([1])).size).toBe(0);
  });
});

describe('index selections', () => {
  it('pick pixels by index', () => {
    expect(opaqueSelection(pixels, 4, 3).size).toBe(7);
    expect(sorted(indexSelection(pixels, 4, 3, 1))).toEqual(['1,0', '1,1', '2,0']);
    expect(indicesSelection(pixels, 4, 3, [1, 2]).size).toBe(7);
    expect(indicesSelection(pixels, 4, 3, []).size).toBe(0);
    expect(opaqueSelection(new Uint8Array(4), 2, 2).size).toBe(0);
  });
});
