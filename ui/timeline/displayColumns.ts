import type { TagRow } from '../editor/editorSnapshot';

/** One 40 px column of the timeline's horizontal axis. */
export type DisplayColumn =
  | { readonly kind: 'frame'; readonly fi: number }
  /** A run of consecutive frames folded under collapsed tags, shown as one column. */
  | { readonly kind: 'collapsed'; readonly tag: TagRow; readonly from: number; readonly to: number }
  /** A spacer before frame `fi`, where the rows' stacking order changes. */
  | { readonly kind: 'ordergap'; readonly fi: number };

/** The frames hidden under a collapsed tag, each marked with the first such tag (in tag order) that covers it. */
export function collapsedFrameTags(
  frameCount: number,
  tags: readonly TagRow[],
  collapsedTagIds: readonly string[],
): (TagRow | undefined)[] {
  const marks: (TagRow | undefined)[] = new Array<TagRow | undefined>(frameCount).fill(undefined);
  const collapsed = new Set(collapsedTagIds);
  for (const tag of tags) {
    if (!collapsed.has(tag.id)) continue;
    const last = Math.min(Math.max(tag.from, tag.to), frameCount - 1);
    for (let fi = Math.max(0, Math.min(tag.from, tag.to)); fi <= last; fi++) marks[fi] ??= tag;
  }
  return marks;
}

/**
 * The frames before which the stacking order of the rows changes: every frame whose rows differ
 * from the frame before it, and the frame whose order is being edited (never the first frame).
 */
export function orderGapFrames(
  frameIds: readonly string[],
  rowsOf: (frameId: string) => readonly string[],
  editedFrameIndex: number,
): Set<number> {
  const gaps = new Set<number>();
  for (let fi = 1; fi < frameIds.length; fi++) {
    const before = rowsOf(frameIds[fi - 1]);
    const after = rowsOf(frameIds[fi]);
    if (before !== after && (before.length !== after.length || before.some((id, row) => id !== after[row]))) {
      gaps.add(fi);
    }
  }
  if (editedFrameIndex > 0) gaps.add(editedFrameIndex);
  return gaps;
}

/**
 * The columns of the timeline: one per frame, one per run of collapsed frames (named after the
 * tag of its first frame), and a spacer before each frame that starts a new stacking order.
 */
export function displayColumns(
  collapsedTags: readonly (TagRow | undefined)[],
  gapFrames: ReadonlySet<number>,
): DisplayColumn[] {
  const columns: DisplayColumn[] = [];
  for (let fi = 0; fi < collapsedTags.length; fi++) {
    const tag = collapsedTags[fi];
    if (!tag) {
      if (gapFrames.has(fi) && columns.length > 0) columns.push({ kind: 'ordergap', fi });
      columns.push({ kind: 'frame', fi });
      continue;
    }
    let to = fi;
    while (to + 1 < collapsedTags.length && collapsedTags[to + 1] !== undefined) to++;
    columns.push({ kind: 'collapsed', tag, from: fi, to });
    fi = to;
  }
  return columns;
}

/** The first and last frame a column stands for; none for a spacer. */
export function columnFrames(column: DisplayColumn): { first: number; last: number } | null {
  switch (column.kind) {
    case 'frame':
      return { first: column.fi, last: column.fi };
    case 'collapsed':
      return { first: column.from, last: column.to };
    case 'ordergap':
      return null;
  }
}
