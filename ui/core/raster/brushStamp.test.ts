import { describe, expect, it } from 'vitest';
import { brushStamp } from './brushStamp';
import { clampBrushSize } from './brushDefinition';
import { pointRows } from './pointFixtures';

/** A stamp drawn over its s×s block, offsets from −(s div 2). */
function stampRows(kind: 'round' | 'square', size: number): string[] {
  const c = Math.floor(size / 2);
  return pointRows(brushStamp({ kind, size }), { x: -c, y: -c, w: size, h: size });
}

describe('brushStamp', () => {
  it.each([
    [1, ['#']],
    [2, ['##', '##']],
    [3, ['.#.', '###', '.#.']],
    [4, ['.##.', '####', '####', '.##.']],
    [5, ['.###.', '#####', '#####', '#####', '.###.']],
  ])('stamps a round brush of size %i', (size, rows) => {
    expect(stampRows('round', size)).toEqual(rows);
  });

  it('stamps the hand-drawn 16-pixel round brush, four pixels wide at top and bottom', () => {
    expect(stampRows('round', 16)).toEqual([
      '......####......',
      '....########....',
      '...##########...',
      '..############..',
      '.##############.',
      '.##############.',
      '################',
      '################',
      '################',
      '################',
      '.##############.',
      '.##############.',
      '..############..',
      '...##########...',
      '....########....',
      '......####......',
    ]);
  });

  it('puts the extra row and column of an even size before the centre', () => {
    const xs = brushStamp({ kind: 'square', size: 4 }).map((o) => o.x);
    expect([Math.min(...xs), Math.max(...xs)]).toEqual([-2, 1]);
    expect(brushStamp({ kind: 'square', size: 3 })).toHaveLength(9);
  });

  it('clamps the size it stamps and shares one stamp per kind and size', () => {
    expect(brushStamp({ kind: 'round', size: 2.6 })).toBe(brushStamp({ kind: 'round', size: 3 }));
    expect(brushStamp({ kind: 'square', size: 500 })).toHaveLength(64 * 64);
  });

  it('centres a custom brush on cell (w div 2, h div 2), skipping empty cells, with colours in colors mode', () => {
    const cells = ['#ff0000', null, 'transparent', null, '#00ff00', null];
    expect(brushStamp({ kind: 'custom', w: 3, h: 2, cells, mode: 'colors' })).toEqual([
      { x: -1, y: -1, color: '#ff0000' },
      { x: 1, y: -1, color: 'transparent' },
      { x: 0, y: 0, color: '#00ff00' },
    ]);
    expect(brushStamp({ kind: 'custom', w: 3, h: 2, cells, mode: 'mask' })).toEqual([
      { x: -1, y: -1 },
      { x: 1, y: -1 },
      { x: 0, y: 0 },
    ]);
  });

  it('stamps nothing for an unresolved pattern brush', () => {
    expect(brushStamp({ kind: 'pattern', brushId: 'brush-1' })).toEqual([]);
  });
});

describe('clampBrushSize', () => {
  it.each([
    [2.5, 3],
    [2.49, 2],
    [0, 1],
    [-7, 1],
    [64.4, 64],
    [1000, 64],
    [Number.NaN, 1],
  ])('clamps %d to %d', (size, clamped) => {
    expect(clampBrushSize(size)).toBe(clamped);
  });
});
