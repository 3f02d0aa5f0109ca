import { describe, expect, it, vi } from 'vitest';
import { buildAutotileSetFiles } from './autotileSetFiles';
import { autotileGoldenCases } from './autotileGoldenFiles';
import { autotileBaseDocument, firstDifference } from './exportFixtures';
import { imageMagickRgba } from './independentImageReaders';
import { renderTiledMap, tiledRasterizerAvailable } from './tiledMapRasterizer';
import { buildTiledTileset } from './tiledTileset';

// Tiled's renderer starts Qt for every map: on a busy machine that takes longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

const { json } = autotileGoldenCases[0];
const terrain = { texturePath: 'sheet.png', terrainName: 'grass', terrainColor: '#3a7d2c' };

function wangIdOf(text: string, tileId: number): string | undefined {
  return new RegExp(`<wangtile tileid="${tileId}" wangid="([^"]*)"/>`).exec(text)?.[1];
}

describe('buildTiledTileset', () => {
  it.each(autotileGoldenCases)('writes the tileset of $name line for line', (golden) => {
    expect(buildTiledTileset(golden.json, golden.terrain)).toBe(golden.tsx);
  });

  it('marks every side and corner of tile 46 as terrain, none of tile 0, and makes the blank cell all empty', () => {
    const text = buildTiledTileset(json, terrain);
    expect([0, 4, 46, 47].map((id) => wangIdOf(text, id))).toEqual([
      '2,2,2,2,2,2,2,2',
      '1,2,2,2,2,2,1,1',
      '1,1,1,1,1,1,1,1',
      '2,2,2,2,2,2,2,2',
    ]);
    expect(text.match(/<wangtile /g)).toHaveLength(48);
  });

  it.each([
    ['#FFAA00', '#ffaa00'],
    ['#3a7d2c', '#3a7d2c'],
    ['gray', '#808080'],
    ['ffaa00', '#808080'],
    ['#ffaa00cc', '#808080'],
  ])('writes the terrain colour %s as %s', (terrainColor, written) => {
    const text = buildTiledTileset(json, { ...terrain, terrainColor });
    expect(text).toContain(`<wangcolor name="grass" color="${written}" tile="-1" probability="1"/>`);
  });

  it('escapes names and paths for XML', () => {
    const text = buildTiledTileset(json, { ...terrain, terrainName: `a<b>&"c"'`, texturePath: 'x&y.png' });
    expect(text).toContain(`<wangset name="a&lt;b&gt;&amp;&quot;c&quot;'" type="mixed" tile="-1">`);
    expect(text).toContain('<image source="x&amp;y.png" width="128" height="96"/>');
  });

  it('refuses a description it cannot place on a grid', () => {
    const shifted = structuredClone(json);
    shifted.frames['9'].frame.x += 3;
    expect(() => buildTiledTileset(shifted, terrain)).toThrow('tile 9 is not on the atlas grid (19,16)');
  });
});

const rendererMissing = !tiledRasterizerAvailable();
if (rendererMissing) {
  console.warn('Skipping the Tiled rendering tests: tmxrasterizer is missing (Debian package tiled; scripts/setup.sh installs it)');
}

/** The sheet's cells packed edge to edge, 8 × 6: what a map of every tile in sheet order looks like. */
function packedCells(rgba: Uint8Array, width: number, cell: number, spacing: number): Uint8Array {
  const packedWidth = 8 * cell;
  const packed = new Uint8Array(packedWidth * 6 * cell * 4);
  for (let y = 0; y < 6 * cell; y++) {
    const sourceY = spacing + Math.floor(y / cell) * (cell + spacing) + (y % cell);
    for (let column = 0; column < 8; column++) {
      const sourceX = spacing + column * (cell + spacing);
      const from = (sourceY * width + sourceX) * 4;
      packed.set(rgba.subarray(from, from + cell * 4), (y * packedWidth + column * cell) * 4);
    }
  }
  return packed;
}

describe.skipIf(rendererMissing)('Tiled reading our tileset (tmxrasterizer from the Debian package tiled)', () => {
  it.each([
    [0, 1],
    [2, 1],
    [1, 2],
  ])('renders a map of every tile in sheet order as the sheet itself, spacing %i, scale %i', (spacing, scale) => {
    const made = buildAutotileSetFiles(autotileBaseDocument(8), {
      source: { kind: 'document' },
      spacing,
      scale,
      imagePath: 'terrain.png',
      terrainName: 'terrain',
      tiled: true,
      writeJson: false,
    });
    if (!made.ok) throw new Error(made.error);
    const { sheet, files } = made;
    const tileIds = Array.from({ length: 48 }, (_, id) => id);
    const png = renderTiledMap(
      { columns: 8, rows: 6, tileW: sheet.cell, tileH: sheet.cell, tileIds },
      'terrain.tsx',
      new Map(files.map((file) => [file.path, file.bytes])),
    );
    const rendered = imageMagickRgba(png);
    expect([rendered.width, rendered.height]).toEqual([8 * sheet.cell, 6 * sheet.cell]);
    const expected = packedCells(sheet.rgba, sheet.width, sheet.cell, spacing);
    if (spacing === 0) expect(expected).toEqual(sheet.rgba);
    expect(firstDifference(rendered.rgba, expected)).toBeNull();
  });
});

