/*
 * The 47-tile blob autotile: every tile is put together from four quadrants,
 * each copied from a 2 × 3 base block according to which of the tile's eight
 * neighbours are present. The autotile sheet and the terrain grid share it.
 */

/** The bit of each neighbour in a neighbour mask. */
export const neighborBits = { tl: 1, t: 2, tr: 4, l: 8, r: 16, bl: 32, b: 64, br: 128 } as const;

export type BlobQuadrant = 'tl' | 'tr' | 'bl' | 'br';

export type BlobQuadrantKind = 'fill' | 'inner' | 'edgeV' | 'edgeH' | 'outer';

interface QuadrantPlace {
  quadrant: BlobQuadrant;
  /** Offset in half tiles. */
  qx: number;
  qy: number;
  /** The neighbours that decide the quadrant's kind. */
  vertical: number;
  horizontal: number;
  corner: number;
}

const { tl, t, tr, l, r, bl, b, br } = neighborBits;

/** The four quadrants of a tile in the order tl, tr, bl, br. */
export const blobQuadrants: readonly QuadrantPlace[] = [
  { quadrant: 'tl', qx: 0, qy: 0, vertical: t, horizontal: l, corner: tl },
  { quadrant: 'tr', qx: 1, qy: 0, vertical: t, horizontal: r, corner: tr },
  { quadrant: 'bl', qx: 0, qy: 1, vertical: b, horizontal: l, corner: bl },
  { quadrant: 'br', qx: 1, qy: 1, vertical: b, horizontal: r, corner: br },
];

/**
 * The mask with each corner kept only where the corner and both edges beside
 * it are present: a corner alone does not change how a tile looks.
 */
export function reduceBlobMask(mask: number): number {
  let reduced = mask & (t | l | r | b);
  for (const { vertical, horizontal, corner } of blobQuadrants) {
    if ((mask & corner) !== 0 && (mask & vertical) !== 0 && (mask & horizontal) !== 0) reduced |= corner;
  }
  return reduced;
}

/** The 47 distinct reduced masks in ascending order; tile n of a sheet shows entry n. */
export const blobMasks: readonly number[] = [
  ...new Set(Array.from({ length: 256 }, (_, mask) => reduceBlobMask(mask))),
].sort((first, second) => first - second);

function quadrantPlace(quadrant: BlobQuadrant): QuadrantPlace {
  return blobQuadrants.find((place) => place.quadrant === quadrant)!;
}

/** Which piece of the base block a quadrant of a tile with this (reduced) mask shows. */
export function blobQuadrantKind(mask: number, quadrant: BlobQuadrant): BlobQuadrantKind {
  const { vertical, horizontal, corner } = quadrantPlace(quadrant);
  const hasVertical = (mask & vertical) !== 0;
  const hasHorizontal = (mask & horizontal) !== 0;
  if (hasVertical && hasHorizontal) return (mask & corner) !== 0 ? 'fill' : 'inner';
  if (hasVertical) return 'edgeV';
  if (hasHorizontal) return 'edgeH';
  return 'outer';
}

/** A tile of the base block, (column, row) in tiles. */
export type BaseTile = readonly [number, number];

/**
 * For each quadrant and kind, the base tile whose quadrant at the same place
 * is copied: tile (1, 0) holds the inner corners, and the box of the four
 * tiles below it the outer corners, edges and fill.
 */
export const blobQuadrantSources: Readonly<Record<BlobQuadrant, Readonly<Record<BlobQuadrantKind, BaseTile>>>> = {
  tl: { fill: [1, 2], edgeH: [1, 1], edgeV: [0, 2], outer: [0, 1], inner: [1, 0] },
  tr: { fill: [0, 2], edgeH: [0, 1], edgeV: [1, 2], outer: [1, 1], inner: [1, 0] },
  bl: { fill: [1, 1], edgeH: [1, 2], edgeV: [0, 1], outer: [0, 2], inner: [1, 0] },
  br: { fill: [0, 1], edgeH: [0, 2], edgeV: [1, 1], outer: [1, 2], inner: [1, 0] },
};
