import type { Document } from '../core/document/document';
import type { Rect } from '../core/document/rect';
import type { Slice } from '../core/document/slice';
import { clipRectToCanvas } from '../core/raster/clipRectToCanvas';
import { sanitizeFileName } from './sanitizeFileName';

export interface SliceExportItem {
  slice: Slice;
  filename: string;
  /** The slice's rectangle clipped to the canvas. */
  rect: Rect;
}

export interface SliceExportPlan {
  items: SliceExportItem[];
  /** Names of exported slices wholly off the canvas. */
  skipped: string[];
  /** "{first} / {second} → {file}" when two slices would write one file; the plan is then empty. */
  collision: string | null;
}

/** The PNG files of the slices marked for export, in slice order. */
export function planSliceExport(document: Pick<Document, 'slices' | 'width' | 'height'>): SliceExportPlan {
  const items: SliceExportItem[] = [];
  const skipped: string[] = [];
  const claimedBy = new Map<string, string>();
  for (const slice of document.slices) {
    if (!slice.export) continue;
    const filename = `${sanitizeFileName(slice.name)}.png`;
    const earlier = claimedBy.get(filename);
    if (earlier !== undefined && earlier !== slice.name) {
      return { items: [], skipped: [], collision: `${earlier} / ${slice.name} → ${filename}` };
    }
    if (earlier === undefined) claimedBy.set(filename, slice.name);
    const rect = clipRectToCanvas(slice, document.width, document.height);
    if (rect) items.push({ slice, filename, rect });
    else skipped.push(slice.name);
  }
  return { items, skipped, collision: null };
}
