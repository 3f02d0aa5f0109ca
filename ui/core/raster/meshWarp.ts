import type { Jitter } from '../document/deformer';
import type { Point } from '../document/point';
import { warpTriangles, type TrianglePair } from './warpTriangles';

/** A point mesh: its grid nodes at rest and where each went, both row-major over (cols + 1) × (rows + 1). */
export interface MeshNodes {
  cols: number;
  rows: number;
  sources: readonly Point[];
  destinations: readonly Point[];
}

/**
 * The picture bent by a point mesh: every cell, row by row, is cut into the
 * triangles (top-left, top-right, bottom-right) and (top-left, bottom-right,
 * bottom-left) and mapped from its rest nodes to its moved nodes.
 */
export function meshWarp(
  pixels: Uint8Array,
  width: number,
  height: number,
  mesh: MeshNodes,
  jitter?: Jitter | null,
): Uint8Array {
  const { cols, rows, sources: s, destinations: d } = mesh;
  const pairs: TrianglePair[] = [];
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c < cols; c++) {
      const tl = r * (cols + 1) + c;
      const tr = tl + 1;
      const bl = tl + cols + 1;
      const br = bl + 1;
      pairs.push({ s0: s[tl], s1: s[tr], s2: s[br], d0: d[tl], d1: d[tr], d2: d[br] });
      pairs.push({ s0: s[tl], s1: s[br], s2: s[bl], d0: d[tl], d1: d[br], d2: d[bl] });
    }
  }
  return warpTriangles(pixels, width, height, pairs, width, height, jitter);
}
