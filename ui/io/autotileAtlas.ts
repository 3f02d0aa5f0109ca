import type { AutotileSheetJson } from '../core/raster/autotileSheet';

/** One tile of an autotile sheet as the engine files place it. */
export interface AtlasTile {
  index: number;
  /** Which neighbours of the same terrain the tile expects (tl 1, t 2, tr 4, l 8, r 16, bl 32, b 64, br 128). */
  mask: number;
  /** Its place on the sheet's grid. */
  column: number;
  row: number;
}

/** The grid an autotile sheet is cut into, read back from its description. */
export interface AutotileAtlas {
  /** The gap around and between the cells: the first tile's x. */
  spacing: number;
  tileW: number;
  tileH: number;
  /** The sheet image's size. */
  width: number;
  height: number;
  tiles: AtlasTile[];
}

/**
 * Places every tile the description lists on the sheet's grid, so the engine files name tiles
 * by the cell they sit in. A description whose tiles are not on one regular grid cannot be
 * written as a tile set: it is refused with the tile at fault.
 */
export function autotileAtlas(json: AutotileSheetJson): AutotileAtlas {
  const listed = json.meta?.autotile?.tiles ?? [];
  const rectOf = (index: number) => {
    const rect = json.frames?.[String(index)]?.frame;
    if (!rect) throw new Error(`autotile JSON has no frame for tile ${index}`);
    return rect;
  };
  if (listed.length === 0) throw new Error('autotile JSON has no tiles');
  const first = rectOf(listed[0].index);
  const spacing = first.x;
  const pitch = first.w + spacing;
  const tiles = listed.map(({ index, mask }) => {
    const { x, y } = rectOf(index);
    const column = (x - spacing) / pitch;
    const row = (y - spacing) / pitch;
    if (!Number.isInteger(column) || !Number.isInteger(row)) {
      throw new Error(`tile ${index} is not on the atlas grid (${x},${y})`);
    }
    return { index, mask, column, row };
  });
  const { tileW, tileH } = json.meta.autotile;
  return { spacing, tileW, tileH, width: json.meta.size.w, height: json.meta.size.h, tiles };
}
