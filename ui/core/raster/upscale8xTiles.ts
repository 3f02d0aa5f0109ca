import { upscale8xWindow } from './upscale8x';

/** Reads the 8× upscaled picture one pixel at a time. */
export interface Upscaled8x {
  /** The upscaled pixel at (x, y) in eighths of a source pixel; 0 off the upscaled extent. */
  at(x: number, y: number): number;
}

export interface Upscale8xTileOptions {
  /** Source pixels per tile side. */
  tileSize?: number;
  /** How many upscaled tiles are kept at once; the least recently used goes first. */
  maxTiles?: number;
}

interface Tile {
  pixels: Uint8Array;
  /** Upscaled pixels per row of this tile (tiles on the right edge may be narrower). */
  stride: number;
}

/*
 * The whole 8× picture is 64 times the source: 1 GiB for a 4096 × 4096
 * canvas. Warps sample it along rows and curves, so tiles are upscaled when
 * first read and only the most recently used stay (32 MiB at most with the
 * defaults), while every read gives exactly the pixel of `upscale8x`.
 */
const defaultTileSize = 32;
const defaultMaxTiles = 512;

export function createUpscale8xTiles(
  pixels: Uint8Array,
  width: number,
  height: number,
  options: Upscale8xTileOptions = {},
): Upscaled8x {
  const tileSize = options.tileSize ?? defaultTileSize;
  const maxTiles = Math.max(1, options.maxTiles ?? defaultMaxTiles);
  const tilesAcross = Math.ceil(width / tileSize);
  const upscaledWidth = width * 8;
  const upscaledHeight = height * 8;
  const upscaledTileSize = tileSize * 8;
  // Insertion order of the map is the order of last use.
  const tiles = new Map<number, Tile>();
  let lastKey = -1;
  let lastTile: Tile | null = null;

  function makeTile(column: number, row: number): Tile {
    const x = column * tileSize;
    const y = row * tileSize;
    const w = Math.min(tileSize, width - x);
    const h = Math.min(tileSize, height - y);
    return { pixels: upscale8xWindow(pixels, width, height, x, y, w, h), stride: w * 8 };
  }

  function tileAt(column: number, row: number): Tile {
    const key = row * tilesAcross + column;
    if (key === lastKey && lastTile) return lastTile;
    let tile = tiles.get(key);
    if (tile) {
      tiles.delete(key);
    } else {
      tile = makeTile(column, row);
      if (tiles.size >= maxTiles) tiles.delete(tiles.keys().next().value as number);
    }
    tiles.set(key, tile);
    lastKey = key;
    lastTile = tile;
    return tile;
  }

  return {
    at(x: number, y: number): number {
      // Written so that a position that is not a number also reads as off the picture.
      if (!(x >= 0 && y >= 0 && x < upscaledWidth && y < upscaledHeight)) return 0;
      const column = Math.floor(x / upscaledTileSize);
      const row = Math.floor(y / upscaledTileSize);
      const tile = tileAt(column, row);
      return tile.pixels[(y - row * upscaledTileSize) * tile.stride + (x - column * upscaledTileSize)];
    },
  };
}
