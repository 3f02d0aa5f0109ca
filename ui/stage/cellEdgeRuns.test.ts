import { describe, expect, it } from 'vitest';
import { cellEdgeRuns } from './cellEdgeRuns';

/** A mask from rows of "#" (set) and "." (clear). */
function mask(rows: string[]): { mask: Uint8Array; width: number } {
  const width = rows[0].length;
  return { mask: Uint8Array.from(rows.join('').split(''), (c) => (c === '#' ? 1 : 0)), width };
}

function runsOf(rows: string[]) {
  const { mask: cells, width } = mask(rows);
  return cellEdgeRuns(cells, width, { x: 0, y: 0, w: width, h: rows.length });
}

describe('the outer edges of a cell set', () => {
  it('joins a block into four runs', () => {
    expect(runsOf(['....', '.##.', '.##.', '....'])).toEqual({
      top: [1, 1, 3],
      bottom: [3, 1, 3],
      left: [1, 1, 3],
      right: [3, 1, 3],
    });
  });

  it('gives a hole its own edges and splits runs where the set is interrupted', () => {
    expect(runsOf(['###', '#.#', '###'])).toEqual({
      top: [0, 0, 3, 2, 1, 2],
      bottom: [1, 1, 2, 3, 0, 3],
      left: [0, 0, 3, 2, 1, 2],
      right: [1, 1, 2, 3, 0, 3],
    });
  });

  it('treats cells on the mask border as having outside neighbours', () => {
    expect(runsOf(['#.', '.#'])).toEqual({
      top: [0, 0, 1, 1, 1, 2],
      bottom: [1, 0, 1, 2, 1, 2],
      left: [0, 0, 1, 1, 1, 2],
      right: [1, 0, 1, 2, 1, 2],
    });
  });

  it('finds nothing in an empty mask', () => {
    expect(runsOf(['...', '...'])).toEqual({ top: [], bottom: [], left: [], right: [] });
  });

  it('looks only within the bounds it is given', () => {
    const { mask: cells, width } = mask(['#....', '.....', '...##']);
    expect(cellEdgeRuns(cells, width, { x: 3, y: 2, w: 2, h: 1 })).toEqual({
      top: [2, 3, 5],
      bottom: [3, 3, 5],
      left: [3, 2, 3],
      right: [5, 2, 3],
    });
  });
});
