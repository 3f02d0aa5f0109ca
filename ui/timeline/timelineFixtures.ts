import type { FrameRow, TagRow } from '../editor/editorSnapshot';

/** A tag view over frames from..to (indices), forward, named after its id. */
export function tagView(id: string, from: number, to: number, direction: TagRow['direction'] = 'forward'): TagRow {
  return { id, name: id, from, to, direction, color: '#336699' };
}

/** Frame views f0, f1, … of 100 ms. */
export function frameViews(count: number): FrameRow[] {
  return Array.from({ length: count }, (_, index) => ({ id: `f${index}`, durationMs: 100, hasLayerOrder: false }));
}
