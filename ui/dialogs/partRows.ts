import type { ClipGraphHolder } from '../core/document/clipGraph';
import { clipTreeRows } from '../core/document/clipTreeRows';
import type { ClipRow, SnapshotImage } from '../editor/editorSnapshot';

/** One part as the part lists show it. */
export interface PartRow {
  id: string;
  name: string;
  /** How deep it sits below the parts that place it. */
  depth: number;
  width: number;
  height: number;
  frames: number;
  uses: number;
  thumb: SnapshotImage | null;
  /** Why it cannot be chosen, or null. */
  blockedReason: string | null;
}

/** The document's parts in tree order, each with the editor's row of it; parts without one are left out. */
export function partRows(document: ClipGraphHolder, clips: readonly ClipRow[]): PartRow[] {
  const byId = new Map(clips.map((clip) => [clip.id, clip]));
  return clipTreeRows(document).flatMap(({ id, depth }) => {
    const clip = byId.get(id);
    if (!clip) return [];
    const { name, width, height, frames, usedBy, thumb } = clip;
    return [{ id, name, depth, width, height, frames, uses: usedBy, thumb, blockedReason: null }];
  });
}
