import { bayerMatrix } from './bayerThreshold';

/** A repeating two-colour pattern: `w`·`h` cells row by row, 1 where the foreground covers. */
export interface DitherTile {
  w: number;
  h: number;
  mask: Uint8Array;
}

/** The pattern ids in the order the pattern picker offers them; each names its foreground coverage. */
export const ditherPatternIds = ['d18', 'd14', 'd12', 'd34', 'd78'] as const;

export type DitherPatternId = (typeof ditherPatternIds)[number];

/** How many of the 16 matrix cells each pattern covers with the foreground. */
const coveredCells = new Map<DitherPatternId, number>([
  ['d18', 2],
  ['d14', 4],
  ['d12', 8],
  ['d34', 12],
  ['d78', 14],
]);

function ditherTileBelow(threshold: number): DitherTile {
  const mask = new Uint8Array(16);
  bayerMatrix.forEach((row, y) => row.forEach((value, x) => (mask[y * 4 + x] = value < threshold ? 1 : 0)));
  return { w: 4, h: 4, mask };
}

/** The five ordered-dither tiles by id. */
export const ditherPatterns: ReadonlyMap<DitherPatternId, DitherTile> = new Map(
  ditherPatternIds.map((id) => [id, ditherTileBelow(coveredCells.get(id)!)]),
);

export function isDitherPatternId(value: unknown): value is DitherPatternId {
  return typeof value === 'string' && (ditherPatternIds as readonly string[]).includes(value);
}

/** Whether the tile covers the canvas pixel (x, y); the tile repeats in both directions. */
export function ditherTileHit(tile: DitherTile, x: number, y: number): boolean {
  const column = ((x % tile.w) + tile.w) % tile.w;
  const row = ((y % tile.h) + tile.h) % tile.h;
  return tile.mask[row * tile.w + column] === 1;
}
