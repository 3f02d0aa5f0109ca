import type { AutotileSheetJson } from '../core/raster/autotileSheet';
import { autotileAtlas } from './autotileAtlas';
import type { AutotileTerrain } from './autotileTerrain';

/** Tiled's wang corner and side order, starting at the top and going clockwise. */
const wangOrder = [2, 4, 16, 128, 64, 32, 8, 1] as const;
const terrainWang = 1;
const emptyWang = 2;
const emptyCell = 47;
const fallbackColor = '#808080';

function xmlText(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

/**
 * A Tiled tileset over the sheet with one mixed wang set: every tile says which of its corners
 * and sides touch the terrain and which touch nothing ("empty"), so Tiled's terrain brush picks
 * the right tile. The sheet's blank last cell is the all-empty tile.
 */
export function buildTiledTileset(json: AutotileSheetJson, terrain: AutotileTerrain): string {
  const { spacing, tileW, tileH, width, height, tiles } = autotileAtlas(json);
  const name = xmlText(terrain.terrainName);
  const color = /^#[0-9a-fA-F]{6}$/.test(terrain.terrainColor) ? terrain.terrainColor.toLowerCase() : fallbackColor;
  const gaps = spacing > 0 ? ` spacing="${spacing}" margin="${spacing}"` : '';
  const wangTile = (index: number, mask: number) => {
    const wangId = wangOrder.map((bit) => ((mask & bit) !== 0 ? terrainWang : emptyWang)).join(',');
    return `   <wangtile tileid="${index}" wangid="${wangId}"/>`;
  };
  const lines = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<tileset version="1.10" name="${name}" tilewidth="${tileW}" tileheight="${tileH}" tilecount="48" columns="8"${gaps}>`,
    ` <image source="${xmlText(terrain.texturePath)}" width="${width}" height="${height}"/>`,
    ' <wangsets>',
    `  <wangset name="${name}" type="mixed" tile="-1">`,
    `   <wangcolor name="${name}" color="${color}" tile="-1" probability="1"/>`,
    '   <wangcolor name="empty" color="#00000000" tile="-1" probability="1"/>',
    ...tiles.map(({ index, mask }) => wangTile(index, mask)),
    wangTile(emptyCell, 0),
    '  </wangset>',
    ' </wangsets>',
    '</tileset>',
  ];
  return `${lines.join('\n')}\n`;
}
