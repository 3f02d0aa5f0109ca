import { describe, expect, it } from 'vitest';
import { countFilledCells, resizeTerrainCells, terrainCuts } from './terrainCells';

describe('terrain cells', () => {
  it('keeps the top-left part when resizing from 4 × 4 to 2 × 6', () => {
    const cells = Uint8Array.from({ length: 16 }, (_, i) => (i % 4 < 2 ? 1 | (i << 1) : 1) & 31);
    const resized = resizeTerrainCells(cells, { cols: 4, rows: 4 }, { cols: 2, rows: 6 });
    expect(Array.from(resized)).toEqual([
      ...[0, 1, 4, 5, 8, 9, 12, 13].map((i) => cells[i]),
      ...[0, 0, 0, 0],
    ]);
  });

  it('starts empty when the old cells do not match their size', () => {
    expect(Array.from(resizeTerrainCells(Uint8Array.of(1, 1, 1), { cols: 2, rows: 2 }, { cols: 2, rows: 1 }))).toEqual([
      0, 0,
    ]);
  });

  it('lists the cuts of filled cells only and counts filled cells', () => {
    const cells = Uint8Array.of(1, 1 | 4, 16, 1 | 8 | 2);
    expect(terrainCuts(cells, 2, 2)).toEqual([
      { x: 1, y: 0, cut: 4 },
      { x: 1, y: 1, cut: 10 },
    ]);
    expect(countFilledCells(cells)).toBe(3);
    expect(countFilledCells(null)).toBe(0);
  });
});
