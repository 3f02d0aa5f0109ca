import { formatHexRgb } from '../core/document/color';
import type { Frame } from '../core/document/document';
import { tagColors, type FrameTag, type PlayDirection } from '../core/document/frameTag';
import { newId } from '../core/document/recordId';
import type { Slice } from '../core/document/slice';
import { tagDirection } from './asepriteFormat';
import type { ImportReportItem } from './importReport';
import type { AseSlice, AseTag } from './readAsepriteFile';

/** The name itself when it is free, else the name with " (2)", " (3)", … — whichever comes first free; the name is taken. */
function takeUniqueName(name: string, taken: Set<string>): string {
  let unique = name;
  for (let n = 2; taken.has(unique); n++) unique = `${name} (${n})`;
  taken.add(unique);
  return unique;
}

function playDirection(direction: number): PlayDirection {
  if (direction === tagDirection.reverse) return 'reverse';
  if (direction === tagDirection.pingpong || direction === tagDirection.pingpongReverse) return 'pingpong';
  return 'forward';
}

/**
 * The file's tags as timeline tags: ends clamped to the frames there are, names made unique, the
 * one direction the timeline cannot play turned into pingpong, and a colour from the file unless
 * the file leaves it black.
 */
export function importAseTags(tags: readonly AseTag[], frames: readonly Frame[], report: ImportReportItem[]): FrameTag[] {
  const taken = new Set<string>();
  const out: FrameTag[] = [];
  const last = frames.length - 1;
  tags.forEach((tag, k) => {
    const name = takeUniqueName(tag.name.trim() || `Tag ${k + 1}`, taken);
    if (tag.direction === tagDirection.pingpongReverse) report.push({ kind: 'normalizedTagDirection', name });
    const [r, g, b] = tag.rgb;
    out.push({
      id: newId('tag'),
      name,
      fromFrameId: frames[Math.min(last, tag.from)].id,
      toFrameId: frames[Math.min(last, tag.to)].id,
      direction: playDirection(tag.direction),
      color: r === 0 && g === 0 && b === 0 ? tagColors[out.length % tagColors.length] : formatHexRgb(r, g, b),
    });
  });
  return out;
}

/** The file's slices at their first key's bounds, names made unique, each at least 1 × 1. */
export function importAseSlices(slices: readonly AseSlice[]): Slice[] {
  const taken = new Set<string>();
  return slices.map((slice, k) => ({
    id: newId('slice'),
    name: takeUniqueName(slice.name.trim() || `slice-${k + 1}`, taken),
    x: slice.x,
    y: slice.y,
    w: Math.max(1, slice.w),
    h: Math.max(1, slice.h),
    export: true,
  }));
}
