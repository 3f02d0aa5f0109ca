import { describe, expect, it } from 'vitest';
import { blobMasks, blobQuadrantKind, neighborBits, reduceBlobMask, type BlobQuadrant } from './blobAutotile';

const { tl, t, tr, l, r, b } = neighborBits;

describe('blob masks', () => {
  it('lists the 47 distinct reduced masks in ascending order', () => {
    expect(blobMasks).toEqual([
      0, 2, 8, 10, 11, 16, 18, 22, 24, 26, 27, 30, 31, 64, 66, 72, 74, 75, 80, 82, 86, 88, 90, 91, 94, 95, 104, 106,
      107, 120, 122, 123, 126, 127, 208, 210, 214, 216, 218, 219, 222, 223, 248, 250, 251, 254, 255,
    ]);
  });

  it.each([
    [tl, 0],
    [tl | t, t],
    [tl | t | l, tl | t | l],
    [tr | t | l, t | l],
    [255, 255],
  ])('reduces %d to %d: a corner counts only with both edges beside it', (mask, reduced) => {
    expect(reduceBlobMask(mask)).toBe(reduced);
  });
});

describe('blobQuadrantKind', () => {
  it.each<[number, BlobQuadrant, string]>([
    [t | l | tl, 'tl', 'fill'],
    [t | l, 'tl', 'inner'],
    [t, 'tl', 'edgeV'],
    [l, 'tl', 'edgeH'],
    [r | b, 'tl', 'outer'],
    [b | r, 'br', 'inner'],
    [t | r, 'tr', 'inner'],
    [b, 'bl', 'edgeV'],
  ])('gives mask %d in quadrant %s the kind %s', (mask, quadrant, kind) => {
    expect(blobQuadrantKind(mask, quadrant)).toBe(kind);
  });
});
