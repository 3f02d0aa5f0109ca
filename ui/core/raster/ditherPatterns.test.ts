import { describe, expect, it } from 'vitest';
import { bayerThreshold } from './bayerThreshold';
import { ditherPatternIds, ditherPatterns, ditherTileHit, isDitherPatternId } from './ditherPatterns';

/** The covered cells of a tile as "x,y" keys. */
const coveredCells = (id: (typeof ditherPatternIds)[number]) => {
  const tile = ditherPatterns.get(id)!;
  const cells: string[] = [];
  for (let y = 0; y < tile.h; y++) for (let x = 0; x < tile.w; x++) if (ditherTileHit(tile, x, y)) cells.push(`${x},${y}`);
  return cells;
};

describe('dither patterns', () => {
  it.each([
    ['d18', 2],
    ['d14', 4],
    ['d12', 8],
    ['d34', 12],
    ['d78', 14],
  ] as const)('%s covers %i of 16 cells', (id, covered) => {
    expect(coveredCells(id)).toHaveLength(covered);
  });

  it('lists the ids by growing coverage, each pattern covering the cells of the thinner ones', () => {
    expect([...ditherPatterns.keys()]).toEqual([...ditherPatternIds]);
    for (let i = 1; i < ditherPatternIds.length; i++) {
      expect(coveredCells(ditherPatternIds[i])).toEqual(expect.arrayContaining(coveredCells(ditherPatternIds[i - 1])));
    }
  });

  it('makes d12 the checkerboard of even x + y and d18 the Bayer cells 0 and 1', () => {
    const tile = ditherPatterns.get('d12')!;
    for (let y = -4; y < 8; y++) for (let x = -4; x < 8; x++) expect(ditherTileHit(tile, x, y)).toBe((x + y) % 2 === 0);
    expect(coveredCells('d18')).toEqual(['0,0', '2,2']);
  });

  it('wraps negative positions to the positive residue', () => {
    const tile = { w: 4, h: 4, mask: new Uint8Array(16) };
    tile.mask[15] = 1;
    expect(ditherTileHit(tile, -1, -1)).toBe(true);
    expect(ditherTileHit(tile, 3, 3)).toBe(true);
    expect(ditherTileHit(tile, -1, 0)).toBe(false);
  });

  it.each([
    ['d12', true],
    ['d78', true],
    ['D12', false],
    ['d16', false],
    [12, false],
    [undefined, false],
  ])('recognises %j as a pattern id: %s', (value, expected) => {
    expect(isDitherPatternId(value)).toBe(expected);
  });
});

describe('bayerThreshold', () => {
  it('spreads the sixteen matrix cells over 1/32..31/32, repeating every 4 pixels', () => {
    const values = new Set<number>();
    for (let y = 0; y < 4; y++) for (let x = 0; x < 4; x++) values.add(bayerThreshold(x, y) * 32);
    expect([...values].sort((a, b) => a - b)).toEqual(Array.from({ length: 16 }, (_, i) => 2 * i + 1));
    expect(bayerThreshold(0, 0)).toBe(1 / 32);
    expect(bayerThreshold(3, 3)).toBe(11 / 32);
    expect(bayerThreshold(-1, -5)).toBe(bayerThreshold(3, 3));
  });
});
