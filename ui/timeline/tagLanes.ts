import type { TagRow } from '../editor/editorSnapshot';
import { columnFrames, type DisplayColumn } from './displayColumns';
import { frameColumnWidth, tagLaneFoot, tagLaneHeight } from './timelineGeometry';

/** Widest a tag's label may grow, and the room kept free after it when lanes are packed. */
const maxLabelWidth = 160;
const labelGap = 4;

/** A tag's range with its ends in frame order. */
export function tagSpan(tag: Pick<TagRow, 'from' | 'to'>): { lo: number; hi: number } {
  return { lo: Math.min(tag.from, tag.to), hi: Math.max(tag.from, tag.to) };
}

/** The mark a tag's name carries for its play direction. */
export function directionMark(direction: TagRow['direction']): string {
  if (direction === 'reverse') return '←';
  if (direction === 'pingpong') return '⇄';
  return '';
}

export function tagLabelText(tag: Pick<TagRow, 'name' | 'direction'>): string {
  const mark = directionMark(tag.direction);
  return mark === '' ? tag.name : `${tag.name} ${mark}`;
}

/** Measures a text in the lane's font; null where nothing can measure. */
export type TextMeasure = (text: string) => number | null;

/** Label widths, kept per text until the interface's text scale changes. */
export class TagLabelWidths {
  private readonly cache = new Map<string, number>();
  private scale: string | null = null;

  constructor(private readonly measure: TextMeasure) {}

  widthOf(tag: Pick<TagRow, 'name' | 'direction'>, textScale: string): number {
    if (textScale !== this.scale) {
      this.cache.clear();
      this.scale = textScale;
    }
    const text = tagLabelText(tag);
    let width = this.cache.get(text);
    if (width === undefined) {
      const measured = this.measure(text);
      width = measured === null ? 6 * text.length : Math.min(maxLabelWidth, Math.ceil(measured) + 8);
      this.cache.set(text, width);
    }
    return width;
  }
}

/** The first and last display column whose frames meet the tag; null when none does. */
export function tagColumns(tag: Pick<TagRow, 'from' | 'to'>, columns: readonly DisplayColumn[]): { first: number; last: number } | null {
  const { lo, hi } = tagSpan(tag);
  let first = -1;
  let last = -1;
  columns.forEach((column, index) => {
    const frames = columnFrames(column);
    if (!frames || frames.last < lo || frames.first > hi) return;
    if (first < 0) first = index;
    last = index;
  });
  return first < 0 ? null : { first, last };
}

/** Where one tag's band is drawn in the tag lane. */
export interface TagBand {
  tag: TagRow;
  lane: number;
  left: number;
  width: number;
  firstColumn: number;
  lastColumn: number;
}

/**
 * Packs the tags into lanes: taken by start (longer first on a tie), each goes into the first lane
 * that is free from its left edge on, a lane staying taken up to the band's end or its label's
 * end, whichever is further.
 */
export function packTagLanes(
  tags: readonly TagRow[],
  columns: readonly DisplayColumn[],
  labelWidth: (tag: TagRow) => number,
): { bands: TagBand[]; laneCount: number } {
  const ordered = [...tags].sort((a, b) => tagSpan(a).lo - tagSpan(b).lo || tagSpan(b).hi - tagSpan(a).hi);
  const laneEnds: number[] = [];
  const bands: TagBand[] = [];
  for (const tag of ordered) {
    const span = tagColumns(tag, columns);
    if (!span) continue;
    const left = span.first * frameColumnWidth;
    const right = Math.max((span.last + 1) * frameColumnWidth - 3, left + labelWidth(tag) + labelGap);
    let lane = laneEnds.findIndex((end) => end <= left);
    if (lane < 0) lane = laneEnds.push(0) - 1;
    laneEnds[lane] = right;
    const width = (span.last - span.first + 1) * frameColumnWidth - 3;
    bands.push({ tag, lane, left, width, firstColumn: span.first, lastColumn: span.last });
  }
  return { bands, laneCount: laneEnds.length };
}

/** The tag lane's height: 16 px per lane and 3 below; none without tags. */
export function tagLaneRowHeight(hasTags: boolean, laneCount: number): number {
  return hasTags ? Math.max(1, laneCount) * tagLaneHeight + tagLaneFoot : 0;
}
