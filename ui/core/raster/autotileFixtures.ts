import { blobQuadrants, type BlobQuadrant, type BaseTile } from './blobAutotile';

/** Base blocks for autotile tests whose every quadrant of every tile holds an index of its own. */

/** The index that quadrant q of base tile (cx, cy) is filled with: 1 … 24. */
export function quadrantIndex([cx, cy]: BaseTile, quadrant: BlobQuadrant): number {
  return 1 + (cy * 2 + cx) * 4 + blobQuadrants.findIndex((place) => place.quadrant === quadrant);
}

/** A 2 × 3 tile block of that tile side on a canvas of its own size, filled by `quadrantIndex`. */
export function numberedBaseBlock(tile: number): { pixels: Uint8Array; width: number; height: number } {
  const width = 2 * tile;
  const height = 3 * tile;
  const pixels = new Uint8Array(width * height);
  const half = tile / 2;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const qx = Math.floor((x % tile) / half);
      const qy = Math.floor((y % tile) / half);
      const place = blobQuadrants.find((q) => q.qx === qx && q.qy === qy)!;
      pixels[y * width + x] = quadrantIndex([Math.floor(x / tile), Math.floor(y / tile)], place.quadrant);
    }
  }
  return { pixels, width, height };
}

/** The index at each quadrant's top-left pixel of a tile drawn at (x, y) with quadrants of side `side`. */
export function tileQuadrantIndices(
  pixels: Uint8Array,
  width: number,
  x: number,
  y: number,
  side: number,
): Record<BlobQuadrant, number> {
  const at = (qx: number, qy: number) => pixels[(y + qy * side) * width + x + qx * side];
  return { tl: at(0, 0), tr: at(1, 0), bl: at(0, 1), br: at(1, 1) };
}
