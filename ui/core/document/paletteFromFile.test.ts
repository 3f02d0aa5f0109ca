import { describe, expect, it } from 'vitest';
import { parseHexColor } from './color';
import { paletteFromFile } from './paletteFromFile';

const red = parseHexColor('#ff0000');

describe('paletteFromFile', () => {
  it('parses each slot, gives an empty list the transparent slot and keeps slot 0 as stored', () => {
    expect(paletteFromFile({ palette: [] })).toEqual({ colors: [0] });
    expect(paletteFromFile({ palette: [null, '', 'transparent', '#ff0000', '#00ff0000', '#0000ff80', '#12'] }).colors).toEqual([
      0,
      0,
      0,
      red,
      0,
      parseHexColor('#0000ff80'),
      0,
    ]);
    expect(paletteFromFile({ palette: ['#ffffff'] }).colors).toEqual([parseHexColor('#ffffff')]);
  });

  it('keeps no more than 256 slots, and sizes every per-slot list to them', () => {
    const palette = paletteFromFile({
      palette: Array.from({ length: 300 }, () => '#ff0000'),
      paletteNames: Array.from({ length: 300 }, (_, slot) => `n${slot}`),
      paletteVariants: [{ id: 'variant-v', name: 'v', colors: Array.from({ length: 300 }, () => '#00ff00') }],
    });
    expect(palette.colors).toHaveLength(256);
    expect(palette.names).toHaveLength(256);
    expect(palette.variants![0].colors).toHaveLength(256);
  });

  it('trims names and stores them only when some slot has one', () => {
    expect(paletteFromFile({ palette: [null, '#ff0000', '#00ff00'], paletteNames: [' sky ', '  ', 4] }).names).toEqual([
      'sky',
      null,
      null,
    ]);
    expect(paletteFromFile({ palette: [null, '#ff0000'], paletteNames: [null, ' '] })).not.toHaveProperty('names');
  });

  it('keeps grid sizes in range and gives a contested cell to the lower slot', () => {
    const palette = paletteFromFile({
      palette: [null, '#ff0000', '#00ff00', '#0000ff', '#ffffff'],
      paletteGridCols: 2,
      paletteGridRows: 300,
      palettePositions: [{ x: 0, y: 0 }, { x: 1, y: 0 }, { x: 1, y: 0 }, { x: 2, y: 0 }, { x: 0, y: 255 }],
    });
    expect(palette.gridCols).toBe(2);
    expect(palette).not.toHaveProperty('gridRows');
    expect(palette.positions).toEqual([null, { x: 1, y: 0 }, null, null, { x: 0, y: 255 }]);
  });

  it('keeps the first 16 valid variants with unique ids; "transparent" and short lists give no override', () => {
    const variants = [
      { id: '', name: 'no id' },
      { id: 'variant-0', name: '   ' },
      ...Array.from({ length: 17 }, (_, n) => ({ id: `variant-${n}`, name: ` v${n} `, colors: [null, 'transparent'] })),
    ];
    const palette = paletteFromFile({ palette: [null, '#ff0000', '#00ff00'], paletteVariants: variants, paletteActiveVariant: 'variant-16' });
    expect(palette.variants).toHaveLength(16);
    expect(palette.variants![0]).toEqual({ id: 'variant-0', name: 'v0', colors: [null, null, null] });
    expect(palette).not.toHaveProperty('activeVariantId');
  });

  it('reads a variant override and chooses the active variant when it is one of them', () => {
    const palette = paletteFromFile({
      palette: [null, '#ff0000'],
      paletteVariants: [{ id: 'variant-a', name: 'a', colors: ['#ffffff', '#00ff00'] }],
      paletteActiveVariant: 'variant-a',
    });
    expect(palette.variants![0].colors).toEqual([null, parseHexColor('#00ff00')]);
    expect(palette.activeVariantId).toBe('variant-a');
  });
});
