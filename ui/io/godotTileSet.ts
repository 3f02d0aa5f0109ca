import type { AutotileSheetJson } from '../core/raster/autotileSheet';
import { autotileAtlas } from './autotileAtlas';
import type { AutotileTerrain } from './autotileTerrain';

/** Godot's names of the neighbours a tile's terrain reaches, in the order its own files list them. */
const peeringBits: readonly (readonly [bit: number, name: string])[] = [
  [16, 'right_side'],
  [128, 'bottom_right_corner'],
  [64, 'bottom_side'],
  [32, 'bottom_left_corner'],
  [8, 'left_side'],
  [1, 'top_left_corner'],
  [2, 'top_side'],
  [4, 'top_right_corner'],
];

function godotString(text: string): string {
  return `"${text.replace(/\\/g, '\\\\').replace(/"/g, '\\"')}"`;
}

/** Godot's colour channels in 0..1, three decimals at most; a colour that is not hex is mid grey. */
function godotColor(hex: string): string {
  const digits = /^#?([0-9a-fA-F]{6})/.exec(hex)?.[1];
  const channels = [0, 2, 4].map((at) =>
    digits === undefined ? 0.5 : Math.round((parseInt(digits.slice(at, at + 2), 16) / 255) * 1000) / 1000,
  );
  return `Color(${channels.join(', ')}, 1)`;
}

/**
 * A Godot 4 TileSet resource over the sheet: one atlas source whose tiles all belong to terrain
 * 0 of a corners-and-sides terrain set, each with the neighbours its mask expects marked, so the
 * engine's terrain painting picks the right tile with no set-up.
 */
export function buildGodotTileSet(json: AutotileSheetJson, terrain: AutotileTerrain): string {
  const { spacing, tileW, tileH, tiles } = autotileAtlas(json);
  const lines = [
    '[gd_resource type="TileSet" load_steps=3 format=3]',
    '',
    `[ext_resource type="Texture2D" path=${godotString(terrain.texturePath)} id="1_sheet"]`,
    '',
    '[sub_resource type="TileSetAtlasSource" id="TileSetAtlasSource_ulo"]',
    'texture = ExtResource("1_sheet")',
  ];
  if (spacing > 0) {
    lines.push(`margins = Vector2i(${spacing}, ${spacing})`, `separation = Vector2i(${spacing}, ${spacing})`);
  }
  lines.push(`texture_region_size = Vector2i(${tileW}, ${tileH})`);
  for (const { mask, column, row } of tiles) {
    const tile = `${column}:${row}/0`;
    lines.push(`${tile} = 0`, `${tile}/terrain_set = 0`, `${tile}/terrain = 0`);
    for (const [bit, name] of peeringBits) {
      if ((mask & bit) !== 0) lines.push(`${tile}/terrains_peering_bit/${name} = 0`);
    }
  }
  lines.push(
    '',
    '[resource]',
    `tile_size = Vector2i(${tileW}, ${tileH})`,
    'terrain_set_0/mode = 0',
    `terrain_set_0/terrain_0/name = ${godotString(terrain.terrainName)}`,
    `terrain_set_0/terrain_0/color = ${godotColor(terrain.terrainColor)}`,
    'sources/0 = SubResource("TileSetAtlasSource_ulo")',
  );
  return `${lines.join('\n')}\n`;
}
