/** An autotile grid painted from a base block of tiles on one image layer. */
export interface Terrain {
  /** Prefix "terrain". */
  id: string;
  name: string;
  /** The tile size in pixels: even, at least 4. */
  tile: number;
  /** The image layer that holds the base block. */
  baseLayerId: string;
  /** Top-left corner of the base block, 2 × tile wide and 3 × tile high. */
  baseX: number;
  baseY: number;
  /** 1..256. */
  cols: number;
  rows: number;
  /** Cols × rows bytes, row by row: bit 0 filled; bits 1..4 the edge toward north, east, south, west is cut. */
  cells: Uint8Array;
}

/** A copy with its own cells. */
export function cloneTerrain(terrain: Terrain): Terrain {
  return { ...terrain, cells: terrain.cells.slice() };
}
