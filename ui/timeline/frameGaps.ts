import type { TagRow } from '../editor/editorSnapshot';
import { columnFrames, type DisplayColumn } from './displayColumns';
import { tagSpan } from './tagLanes';
import { frameColumnWidth } from './timelineGeometry';

/** A place between frames where moved frames can land: before frame `g`, at grid x `x`. */
export interface FrameBoundary {
  g: number;
  x: number;
}

/** The boundaries before every column's first frame, and one after the last frame at the grid's end. */
export function frameBoundaries(columns: readonly DisplayColumn[], frameCount: number): FrameBoundary[] {
  const boundaries: FrameBoundary[] = [];
  columns.forEach((column, index) => {
    const frames = columnFrames(column);
    if (frames) boundaries.push({ g: frames.first, x: index * frameColumnWidth });
  });
  boundaries.push({ g: frameCount, x: columns.length * frameColumnWidth });
  return boundaries;
}

/**
 * The boundary nearest to grid x (the earlier one on a tie) where frames from..to may be dropped:
 * a boundary that would cut a tag not meeting the moved frames is never offered.
 */
export function nearestFrameGap(
  boundaries: readonly FrameBoundary[],
  tags: readonly Pick<TagRow, 'from' | 'to'>[],
  from: number,
  to: number,
  x: number,
): number | null {
  const cutting = tags.map(tagSpan).filter(({ lo, hi }) => hi < from || lo > to);
  let best: FrameBoundary | null = null;
  for (const boundary of boundaries) {
    if (cutting.some(({ lo, hi }) => lo < boundary.g && boundary.g <= hi)) continue;
    if (best === null || Math.abs(boundary.x - x) < Math.abs(best.x - x)) best = boundary;
  }
  return best?.g ?? null;
}

/** The x of a boundary, for the drop line. */
export function boundaryX(boundaries: readonly FrameBoundary[], g: number): number | null {
  return boundaries.find((boundary) => boundary.g === g)?.x ?? null;
}

/** Whether frames from..to dropped at gap g would really move (a gap inside or beside their own span does nothing). */
export function gapMovesFrames(from: number, to: number, gap: number): boolean {
  return gap < from || gap > to + 1;
}

/**
 * The frame whose column centre is nearest to grid x (the earlier one on a tie); a folded run
 * offers its first and last frame at its centre.
 */
export function nearestFrameCentre(columns: readonly DisplayColumn[], x: number): number | null {
  let best: { fi: number; distance: number } | null = null;
  columns.forEach((column, index) => {
    const frames = columnFrames(column);
    if (!frames) return;
    const distance = Math.abs(index * frameColumnWidth + frameColumnWidth / 2 - x);
    for (const fi of [frames.first, frames.last]) {
      if (best === null || distance < best.distance || (distance === best.distance && fi < best.fi)) best = { fi, distance };
    }
  });
  return best === null ? null : (best as { fi: number }).fi;
}
