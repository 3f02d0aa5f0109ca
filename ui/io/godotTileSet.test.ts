import { describe, expect, it } from 'vitest';
import { autotileGoldenCases } from './autotileGoldenFiles';
import { buildGodotTileSet } from './godotTileSet';

const { json } = autotileGoldenCases[0];
const terrain = { texturePath: 'sheet.png', terrainName: 'grass', terrainColor: '#3a7d2c' };

/** The lines of one tile's block: those that start with its atlas coordinates. */
function tileLines(text: string, coordinates: string): string[] {
  return text.split('\n').filter((line) => line.startsWith(`${coordinates}/0`));
}

describe('buildGodotTileSet', () => {
  it.each(autotileGoldenCases)('writes the resource of $name line for line', (golden) => {
    expect(buildGodotTileSet(golden.json, golden.terrain)).toBe(golden.tres);
  });

  it('reads as sections of key = value lines', () => {
    const lines = buildGodotTileSet(autotileGoldenCases[1].json, terrain).split('\n');
    expect(lines.at(-1)).toBe('');
    const odd = lines.filter((line) => line !== '' && !/^\[[a-z_]+( [a-z_]+=("[^"]*"|\d+))*\]$/.test(line) && !/^[\w:/]+ = \S/.test(line));
    expect(odd).toEqual([]);
  });

  it('gives tile 0 no peering bits, tile 4 its three and tile 46 all eight in Godot order', () => {
    const text = buildGodotTileSet(json, terrain);
    expect(tileLines(text, '0:0')).toEqual(['0:0/0 = 0', '0:0/0/terrain_set = 0', '0:0/0/terrain = 0']);
    expect(tileLines(text, '4:0').slice(3)).toEqual([
      '4:0/0/terrains_peering_bit/left_side = 0',
      '4:0/0/terrains_peering_bit/top_left_corner = 0',
      '4:0/0/terrains_peering_bit/top_side = 0',
    ]);
    expect(tileLines(text, '6:5').slice(3).map((line) => line.split('/')[3])).toEqual([
      'right_side = 0',
      'bottom_right_corner = 0',
      'bottom_side = 0',
      'bottom_left_corner = 0',
      'left_side = 0',
      'top_left_corner = 0',
      'top_side = 0',
      'top_right_corner = 0',
    ]);
    expect(tileLines(text, '7:5')).toEqual([]);
  });

  it.each([
    ['#FFAA00', 'Color(1, 0.667, 0, 1)'],
    ['ffaa00', 'Color(1, 0.667, 0, 1)'],
    ['#23ff00cc', 'Color(0.137, 1, 0, 1)'],
    ['#000000', 'Color(0, 0, 0, 1)'],
    ['gray', 'Color(0.5, 0.5, 0.5, 1)'],
    ['#fa0', 'Color(0.5, 0.5, 0.5, 1)'],
  ])('writes the terrain colour %s as %s', (terrainColor, written) => {
    expect(buildGodotTileSet(json, { ...terrain, terrainColor })).toContain(`terrain_set_0/terrain_0/color = ${written}\n`);
  });

  it('escapes backslashes and double quotes in strings', () => {
    const text = buildGodotTileSet(json, { ...terrain, terrainName: 'say "hi" \\o/', texturePath: 'a"b.png' });
    expect(text).toContain('terrain_set_0/terrain_0/name = "say \\"hi\\" \\\\o/"\n');
    expect(text).toContain('[ext_resource type="Texture2D" path="a\\"b.png" id="1_sheet"]\n');
  });

  it.each([
    ['no tiles', (copy: typeof json) => (copy.meta.autotile.tiles = []), 'autotile JSON has no tiles'],
    ['a tile without its frame', (copy: typeof json) => delete copy.frames['12'], 'autotile JSON has no frame for tile 12'],
    ['a tile off the grid', (copy: typeof json) => (copy.frames['40'].frame.y = 7), 'tile 40 is not on the atlas grid (0,7)'],
  ])('refuses a description with %s', (_, damage, message) => {
    const copy = structuredClone(json);
    damage(copy);
    expect(() => buildGodotTileSet(copy, terrain)).toThrow(message);
  });
});
