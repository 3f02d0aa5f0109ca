import type { Point } from '../document/point';
import { bigMax, bigMin } from './bigIntArithmetic';
import { type BigRange, inRange, unionOfRanges } from './bigRange';
import type { PixelRange } from './pixelRange';
import { DistinctPoints } from './distinctPoints';
import { type ArcPosition, EllipseArc, samePosition } from './ellipseArc';

function comparePositions(p: ArcPosition, q: ArcPosition): number {
  if (p.column !== q.column) return p.column < q.column ? -1 : 1;
  return p.row === q.row ? 0 : p.row < q.row ? -1 : 1;
}

/**
 * The same pixels as `tracedEllipsePixels`, for boxes of any size: taken
 * from the arc model, which can start anywhere along the arc, so only the
 * stretches of the arc that reach `visible` are walked.
 */
export function walkedEllipsePixels(box: PixelRange, visible: PixelRange, filled: boolean): Point[] {
  const left = BigInt(box.left);
  const top = BigInt(box.top);
  const a = BigInt(box.right) - left;
  const b = BigInt(box.bottom) - top;
  const right = left + a;
  const bOdd = b % 2n;
  // The arc runs outward from the middle rows: down from `lowMiddle`, up from `highMiddle`.
  const lowMiddle = top + (b + 1n) / 2n;
  const highMiddle = lowMiddle - bOdd;
  const view = {
    left: BigInt(visible.left),
    top: BigInt(visible.top),
    right: BigInt(visible.right),
    bottom: BigInt(visible.bottom),
  };
  const arc = new EllipseArc(a, b);
  const { last, end } = arc.ending();
  // Past the arc's end, very flat ellipses get their tips in the columns beside it.
  const tipLeft = left + end.column - 1n;
  const tipRight = right - end.column + 1n;
  const tipCount = bigMax(0n, arc.lastRow - end.row + 1n);
  const lowerLevels: BigRange = [view.top - lowMiddle, view.bottom - lowMiddle];
  const upperLevels: BigRange = [highMiddle - view.bottom, highMiddle - view.top];
  const points: Point[] = [];
  const outline = new DistinctPoints();
  const emit = (x: bigint, y: bigint) => {
    if (x >= view.left && x <= view.right && y >= view.top && y <= view.bottom) {
      const point = { x: Number(x), y: Number(y) };
      if (filled) points.push(point);
      else outline.add(point);
    }
  };

  if (filled) {
    const lastLevel = bigMax(last.row, end.row + tipCount - 1n);
    const levels = unionOfRanges([lowerLevels, upperLevels], 0n, lastLevel);
    const rowStarts = new Map<bigint, bigint>();
    for (const [low, high] of levels) {
      const start = low <= last.row ? arc.entryInto(0n, low) : null;
      if (start) arc.forEachRowStart(start, bigMin(high, last.row), (row, column) => rowStarts.set(row, column));
    }
    const emitRow = (y: bigint, from: bigint, to: bigint) => {
      const row = Number(y);
      const last = Number(bigMin(to, view.right));
      for (let x = Number(bigMax(from, view.left)); x <= last; x++) points.push({ x, y: row });
    };
    for (const [low, high] of levels) {
      for (let level = low; level <= high; level++) {
        const start = rowStarts.get(level);
        const from = start === undefined ? bigMin(tipLeft, tipRight) : left + start;
        const to = start === undefined ? bigMax(tipLeft, tipRight) : right - start;
        if (inRange(level, lowerLevels)) emitRow(lowMiddle + level, from, to);
        // With an even height the first level has a single middle row.
        if (inRange(level, upperLevels) && !(bOdd === 0n && level === 0n)) emitRow(highMiddle - level, from, to);
      }
    }
    return points;
  }

  // Each arc position stands for one pixel per quadrant; walk the stretch of
  // the arc that puts each quadrant's pixel in view.
  const quadrants: { columns: BigRange; levels: BigRange }[] = [
    { columns: [right - view.right, right - view.left], levels: lowerLevels },
    { columns: [view.left - left, view.right - left], levels: lowerLevels },
    { columns: [view.left - left, view.right - left], levels: upperLevels },
    { columns: [right - view.right, right - view.left], levels: upperLevels },
  ];
  const positions: ArcPosition[] = [];
  for (const { columns, levels } of quadrants) {
    const entry = arc.entryInto(columns[0], levels[0]);
    if (entry && entry.column <= columns[1] && entry.row <= levels[1]) {
      arc.walkWithin(entry, columns[1], levels[1], (p) => positions.push(p));
    }
  }
  positions.sort(comparePositions);
  positions.forEach((p, index) => {
    if (index > 0 && samePosition(p, positions[index - 1])) return;
    emit(right - p.column, lowMiddle + p.row);
    emit(left + p.column, lowMiddle + p.row);
    emit(left + p.column, highMiddle - p.row);
    emit(right - p.column, highMiddle - p.row);
  });
  const tipSteps = unionOfRanges(
    [
      [view.top - lowMiddle - end.row, view.bottom - lowMiddle - end.row],
      [highMiddle - end.row - view.bottom, highMiddle - end.row - view.top],
    ],
    0n,
    tipCount - 1n,
  );
  for (const [low, high] of tipSteps) {
    for (let step = low; step <= high; step++) {
      emit(tipLeft, lowMiddle + end.row + step);
      emit(tipRight, lowMiddle + end.row + step);
      emit(tipLeft, highMiddle - end.row - step);
      emit(tipRight, highMiddle - end.row - step);
    }
  }
  return outline.items;
}
