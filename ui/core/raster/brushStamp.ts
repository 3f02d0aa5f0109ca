import type { Point } from '../document/point';
import { type BrushSpec, clampBrushSize } from './brushDefinition';
import { ellipsePixels } from './ellipsePixels';

/** A pixel a brush covers, relative to the stroke point; custom "colors" brushes give each its colour. */
export interface StampOffset extends Point {
  color?: string;
}

/**
 * The 16-pixel round brush is drawn by hand rather than from its ellipse,
 * whose top and bottom rows would be six pixels wide: first and last filled
 * column of each row.
 */
const round16Rows: readonly (readonly [number, number])[] = [
  [6, 9],
  [4, 11],
  [3, 12],
  [2, 13],
  [1, 14],
  [1, 14],
  [0, 15],
  [0, 15],
  [0, 15],
  [0, 15],
  [1, 14],
  [1, 14],
  [2, 13],
  [3, 12],
  [4, 11],
  [6, 9],
];

// Round and square stamps depend on kind and size only; at most 2 × 64 entries.
const stampCache = new Map<string, readonly StampOffset[]>();

/** The s×s block or round dot, with the centre at s div 2 so an even size has its extra row and column before it. */
function solidStamp(kind: 'round' | 'square', size: number): StampOffset[] {
  const centre = Math.floor(size / 2);
  if (kind === 'square') {
    const offsets: StampOffset[] = [];
    for (let y = 0; y < size; y++) for (let x = 0; x < size; x++) offsets.push({ x: x - centre, y: y - centre });
    return offsets;
  }
  if (size === 16) {
    return round16Rows.flatMap(([first, last], y) =>
      Array.from({ length: last - first + 1 }, (_, i) => ({ x: first + i - centre, y: y - centre })),
    );
  }
  return ellipsePixels(0, 0, size - 1, size - 1, true).map((p) => ({ x: p.x - centre, y: p.y - centre }));
}

/**
 * The pixels a brush covers around a stroke point. A pattern brush covers
 * nothing (it must be resolved to its custom form first). A custom brush is
 * centred on cell (w div 2, h div 2) and covers its non-empty cells in row
 * order. Round and square stamps are shared between calls and must not be
 * changed by callers.
 */
export function brushStamp(brush: BrushSpec): readonly StampOffset[] {
  if (brush.kind === 'pattern') return [];
  if (brush.kind === 'custom') {
    const cx = Math.floor(brush.w / 2);
    const cy = Math.floor(brush.h / 2);
    const offsets: StampOffset[] = [];
    brush.cells.forEach((cell, i) => {
      if (cell === null) return;
      const x = (i % brush.w) - cx;
      const y = Math.floor(i / brush.w) - cy;
      offsets.push(brush.mode === 'colors' ? { x, y, color: cell } : { x, y });
    });
    return offsets;
  }
  const size = clampBrushSize(brush.size);
  const key = `${brush.kind}:${size}`;
  let stamp = stampCache.get(key);
  if (!stamp) {
    stamp = solidStamp(brush.kind, size);
    stampCache.set(key, stamp);
  }
  return stamp;
}
