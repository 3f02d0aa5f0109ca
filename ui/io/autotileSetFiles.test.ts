import { describe, expect, it } from 'vitest';
import { packRgba } from '../core/document/color';
import { quadrantIndex } from '../core/raster/autotileFixtures';
import { autotileTileOrigin } from '../core/raster/autotileLayout';
import { blobQuadrantSources, type BlobQuadrant, type BlobQuadrantKind } from '../core/raster/blobAutotile';
import { autotileDestinationOutputs, buildAutotileSetFiles, type AutotileSetOptions } from './autotileSetFiles';
import { autotileBaseDocument } from './exportFixtures';
import { fastPngRgba } from './independentImageReaders';

const kinds: Readonly<Record<string, BlobQuadrantKind>> = { F: 'fill', I: 'inner', V: 'edgeV', H: 'edgeH', O: 'outer' };
const quadrants: readonly BlobQuadrant[] = ['tl', 'tr', 'bl', 'br'];

/**
 * Every tile of the set: its index, the neighbours it expects, the cell it sits in, the wang ids
 * Tiled gets (t, tr, r, br, b, bl, l, tl; 1 terrain, 2 empty) and what each quadrant (tl, tr, bl,
 * br) shows: Fill, Inner corner, a Vertical or Horizontal edge, or an Outer corner.
 */
type BlobTileRow = readonly [index: number, mask: number, column: number, row: number, wangId: string, quadrantKinds: string];

const blobTiles: readonly BlobTileRow[] = [
  [0, 0, 0, 0, '2,2,2,2,2,2,2,2', 'OOOO'],
  [1, 2, 1, 0, '1,2,2,2,2,2,2,2', 'VVOO'],
  [2, 8, 2, 0, '2,2,2,2,2,2,1,2', 'HOHO'],
  [3, 10, 3, 0, '1,2,2,2,2,2,1,2', 'IVHO'],
  [4, 11, 4, 0, '1,2,2,2,2,2,1,1', 'FVHO'],
  [5, 16, 5, 0, '2,2,1,2,2,2,2,2', 'OHOH'],
  [6, 18, 6, 0, '1,2,1,2,2,2,2,2', 'VIOH'],
  [7, 22, 7, 0, '1,1,1,2,2,2,2,2', 'VFOH'],
  [8, 24, 0, 1, '2,2,1,2,2,2,1,2', 'HHHH'],
  [9, 26, 1, 1, '1,2,1,2,2,2,1,2', 'IIHH'],
  [10, 27, 2, 1, '1,2,1,2,2,2,1,1', 'FIHH'],
  [11, 30, 3, 1, '1,1,1,2,2,2,1,2', 'IFHH'],
  [12, 31, 4, 1, '1,1,1,2,2,2,1,1', 'FFHH'],
  [13, 64, 5, 1, '2,2,2,2,1,2,2,2', 'OOVV'],
  [14, 66, 6, 1, '1,2,2,2,1,2,2,2', 'VVVV'],
  [15, 72, 7, 1, '2,2,2,2,1,2,1,2', 'HOIV'],
  [16, 74, 0, 2, '1,2,2,2,1,2,1,2', 'IVIV'],
  [17, 75, 1, 2, '1,2,2,2,1,2,1,1', 'FVIV'],
  [18, 80, 2, 2, '2,2,1,2,1,2,2,2', 'OHVI'],
  [19, 82, 3, 2, '1,2,1,2,1,2,2,2', 'VIVI'],
  [20, 86, 4, 2, '1,1,1,2,1,2,2,2', 'VFVI'],
  [21, 88, 5, 2, '2,2,1,2,1,2,1,2', 'HHII'],
  [22, 90, 6, 2, '1,2,1,2,1,2,1,2', 'IIII'],
  [23, 91, 7, 2, '1,2,1,2,1,2,1,1', 'FIII'],
  [24, 94, 0, 3, '1,1,1,2,1,2,1,2', 'IFII'],
  [25, 95, 1, 3, '1,1,1,2,1,2,1,1', 'FFII'],
  [26, 104, 2, 3, '2,2,2,2,1,1,1,2', 'HOFV'],
  [27, 106, 3, 3, '1,2,2,2,1,1,1,2', 'IVFV'],
  [28, 107, 4, 3, '1,2,2,2,1,1,1,1', 'FVFV'],
  [29, 120, 5, 3, '2,2,1,2,1,1,1,2', 'HHFI'],
  [30, 122, 6, 3, '1,2,1,2,1,1,1,2', 'IIFI'],
  [31, 123, 7, 3, '1,2,1,2,1,1,1,1', 'FIFI'],
  [32, 126, 0, 4, '1,1,1,2,1,1,1,2', 'IFFI'],
  [33, 127, 1, 4, '1,1,1,2,1,1,1,1', 'FFFI'],
  [34, 208, 2, 4, '2,2,1,1,1,2,2,2', 'OHVF'],
  [35, 210, 3, 4, '1,2,1,1,1,2,2,2', 'VIVF'],
  [36, 214, 4, 4, '1,1,1,1,1,2,2,2', 'VFVF'],
  [37, 216, 5, 4, '2,2,1,1,1,2,1,2', 'HHIF'],
  [38, 218, 6, 4, '1,2,1,1,1,2,1,2', 'IIIF'],
  [39, 219, 7, 4, '1,2,1,1,1,2,1,1', 'FIIF'],
  [40, 222, 0, 5, '1,1,1,1,1,2,1,2', 'IFIF'],
  [41, 223, 1, 5, '1,1,1,1,1,2,1,1', 'FFIF'],
  [42, 248, 2, 5, '2,2,1,1,1,1,1,2', 'HHFF'],
  [43, 250, 3, 5, '1,2,1,1,1,1,1,2', 'IIFF'],
  [44, 251, 4, 5, '1,2,1,1,1,1,1,1', 'FIFF'],
  [45, 254, 5, 5, '1,1,1,1,1,1,1,2', 'IFFF'],
  [46, 255, 6, 5, '1,1,1,1,1,1,1,1', 'FFFF'],
];

function made(options: Partial<AutotileSetOptions> = {}, tile = 4) {
  const result = buildAutotileSetFiles(autotileBaseDocument(tile), {
    source: { kind: 'document' },
    imagePath: 'tiles/grass-autotile.png',
    terrainName: 'grass',
    ...options,
  });
  if (!result.ok) throw new Error(result.error);
  return result;
}

const text = (bytes: Uint8Array) => new TextDecoder().decode(bytes);

const plain: AutotileSetOptions = { source: { kind: 'document' }, imagePath: 'a.png', terrainName: 'a' };

describe('autotile sets', () => {
  const spaced = made({ spacing: 2, scale: 2, godot: true, tiled: true });
  const [png, json, tres, tsx] = spaced.files;
  const picture = fastPngRgba(png.bytes);
  const { cell } = spaced.sheet;

  it.each(blobTiles)('places tile %i (mask %i) in column %i, row %i, with wang ids %s and quadrants %s', (...row) => {
    const [index, mask, column, tileRow, wangId, quadrantKinds] = row;
    const origin = autotileTileOrigin(index, cell, 2);
    expect(origin).toEqual({ x: 2 + column * (cell + 2), y: 2 + tileRow * (cell + 2) });
    expect(JSON.parse(text(json.bytes)).meta.autotile.tiles[index]).toEqual({ index, mask });
    expect(text(tsx.bytes)).toContain(`<wangtile tileid="${index}" wangid="${wangId}"/>`);
    const peering = text(tres.bytes).split('\n').filter((line) => line.startsWith(`${column}:${tileRow}/0/terrains_peering_bit/`));
    expect(peering).toHaveLength(wangId.split('1').length - 1);
    quadrants.forEach((quadrant, n) => {
      const source = blobQuadrantSources[quadrant][kinds[quadrantKinds[n]]];
      const x = origin.x + (n % 2) * (cell / 2);
      const y = origin.y + Math.floor(n / 2) * (cell / 2);
      expect(spaced.sheet.indices[y * spaced.sheet.width + x], `${quadrant} quadrant`).toBe(quadrantIndex(source, quadrant));
    });
  });

  it('leaves the 48th cell and the gaps transparent in the PNG', () => {
    expect([picture.width, picture.height]).toEqual([82, 62]);
    const origin = autotileTileOrigin(47, cell, 2);
    for (let y = origin.y - 2; y < origin.y + cell + 2; y++) {
      for (let x = origin.x - 2; x < origin.x + cell + 2; x++) expect(picture.rgba[(y * 82 + x) * 4 + 3]).toBe(0);
    }
    const drawn = spaced.sheet.indices.filter((slot) => slot !== 0).length;
    expect(drawn).toBe(47 * cell * cell);
    expect(picture.rgba).toEqual(spaced.sheet.rgba);
  });

  it('writes the image, its JSON and both engine files beside each other, naming the image by file name', () => {
    expect(spaced.files.map((file) => file.path)).toEqual([
      'tiles/grass-autotile.png',
      'tiles/grass-autotile.json',
      'tiles/grass-autotile.tres',
      'tiles/grass-autotile.tsx',
    ]);
    expect(JSON.parse(text(json.bytes)).meta.image).toBe('grass-autotile.png');
    expect(text(tres.bytes)).toContain('path="grass-autotile.png"');
    expect(text(tsx.bytes)).toContain('<image source="grass-autotile.png" width="82" height="62"/>');
    expect(text(json.bytes)).toBe(JSON.stringify(spaced.sheet.json, null, 2));
  });

  it.each([
    ['file', ['.png', '.json']],
    ['godot', ['.png', '.tres']],
    ['tiled', ['.png', '.tsx']],
  ] as const)('writes for the %s choice the files %j', (destination, extensions) => {
    const { files } = made({ imagePath: 'Grass.PNG', ...autotileDestinationOutputs[destination] });
    const expected = extensions.map((extension) => (extension === '.png' ? 'Grass.PNG' : `Grass${extension}`));
    expect(files.map((file) => file.path)).toEqual(expected);
  });

  it('writes only the image when no description is wanted', () => {
    expect(made({ writeJson: false }).files.map((file) => file.path)).toEqual(['tiles/grass-autotile.png']);
  });

  it('gives the engine files the colour most of the sheet is drawn in', () => {
    const document = autotileBaseDocument(4);
    // Inner corners and fill show in 13 tiles per quadrant, more than any other piece; of those the
    // top-left inner corner (slot 5) comes first, in tile 3, ahead of the top-left fill (slot 21) in tile 4.
    document.palette.colors[5] = packRgba(0xff, 0xaa, 0x00);
    document.palette.colors[21] = packRgba(0x12, 0x34, 0x56);
    const result = buildAutotileSetFiles(document, { ...plain, godot: true });
    if (!result.ok) throw new Error(result.error);
    expect(result.terrain).toEqual({ texturePath: 'a.png', terrainName: 'a', terrainColor: '#ffaa00' });
    expect(text(result.files[2].bytes)).toContain('terrain_set_0/terrain_0/color = Color(1, 0.667, 0, 1)\n');
  });

  it.each([
    [{ frameId: 'gone' }, 'unknown frame: gone'],
    [{ source: { kind: 'slice' as const, sliceId: 'slice-1' } }, 'unknown slice: slice-1'],
  ])('passes the refusal of %j through and makes no files', (options, error) => {
    expect(buildAutotileSetFiles(autotileBaseDocument(4), { ...plain, ...options })).toEqual({ ok: false, error });
  });

  it('refuses a base that is not 2:3', () => {
    const document = autotileBaseDocument(4);
    document.height = 10;
    const result = buildAutotileSetFiles(document, plain);
    expect(result).toEqual({ ok: false, error: 'the autotile base must be 2:3 (got 8x10)' });
  });
});
