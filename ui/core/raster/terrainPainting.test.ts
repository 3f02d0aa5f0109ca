import { describe, expect, it } from 'vitest';
import { neighborBits } from './blobAutotile';
import { terrainCellMask, terrainConnected } from './terrainConnection';
import { paintTerrainCells } from './terrainPainting';

const { t, r, b, l, br } = neighborBits;

describe('paintTerrainCells', () => {
  it('joins painted cells in "connect" mode and cuts them off a neighbour in "path" mode', () => {
    const joined = paintTerrainCells(new Uint8Array(2), 2, 1, [0, 1], true);
    expect(Array.from(joined)).toEqual([1, 1]);
    expect(terrainCellMask(joined, 2, 1, 0, 0)).toBe(r);
    const cut = paintTerrainCells(joined, 2, 1, [1], true, 'path');
    expect(Array.from(cut)).toEqual([5, 17]);
    expect(terrainCellMask(cut, 2, 1, 0, 0)).toBe(0);
    expect(Array.from(joined)).toEqual([1, 1]);
  });

  it('joins cells painted together in "path" mode and rejoins cut cells in "connect" mode', () => {
    const road = paintTerrainCells(Uint8Array.of(1, 0, 0), 3, 1, [1, 2], true, 'path');
    expect(Array.from(road)).toEqual([5, 17, 1]);
    expect(Array.from(paintTerrainCells(road, 3, 1, [1], true))).toEqual([1, 1, 1]);
  });

  it('gives the same cells whatever the order of the painted list', () => {
    const start = Uint8Array.of(1, 0, 0, 1, 0, 0, 0, 1, 0);
    const forward = paintTerrainCells(start, 3, 3, [1, 4, 5, 8], true, 'path');
    const backward = paintTerrainCells(start, 3, 3, [8, 5, 4, 1, 4], true, 'path');
    expect(Array.from(backward)).toEqual(Array.from(forward));
  });

  it('erases a cell with its cuts and clears the neighbours cuts that faced it', () => {
    const cut = Uint8Array.of(1 | 4, 1 | 16 | 4, 1 | 16);
    expect(Array.from(paintTerrainCells(cut, 3, 1, [1], false))).toEqual([1, 0, 1]);
  });

  it('never keeps a cut toward the grid edge or an empty cell, and ignores indices outside the grid', () => {
    const stale = Uint8Array.of(1 | 2 | 16, 0);
    expect(Array.from(paintTerrainCells(stale, 2, 1, [0, -1, 2, 0.5], true, 'path'))).toEqual([1, 0]);
  });
});

describe('terrainConnected and terrainCellMask', () => {
  const block = paintTerrainCells(new Uint8Array(4), 2, 2, [0, 1, 2, 3], true);

  it('sets a corner only when both edges and both edge neighbours join toward it', () => {
    expect(terrainCellMask(block, 2, 2, 0, 0)).toBe(r | b | br);
    // Cell 1 painted again as a path is cut off from cells 0 and 3: the corner of cell 2 goes with it.
    const notched = paintTerrainCells(block, 2, 2, [1], true, 'path');
    expect(terrainCellMask(notched, 2, 2, 0, 0)).toBe(b);
    expect(terrainCellMask(notched, 2, 2, 1, 1)).toBe(l);
    expect(terrainCellMask(notched, 2, 2, 0, 1)).toBe(t | r);
  });

  it('never joins across the grid edge or to an empty cell', () => {
    expect(terrainConnected(block, 2, 2, 1, 0, 'E')).toBe(false);
    expect(terrainConnected(block, 2, 2, 0, 0, 'N')).toBe(false);
    expect(terrainConnected(block, 2, 2, -1, 0, 'E')).toBe(false);
    const single = Uint8Array.of(1, 0);
    expect(terrainConnected(single, 2, 1, 0, 0, 'E')).toBe(false);
    expect(terrainCellMask(single, 2, 1, 0, 0) & (l | r)).toBe(0);
  });
});
