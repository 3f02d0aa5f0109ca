import type { Clip } from '../core/document/clip';
import type { Document } from '../core/document/document';
import { clipUseCounts } from '../core/document/clipGraph';
import { allZero } from '../core/raster/bytesEqual';
import { createClipView } from '../core/raster/clipView';
import { flattenFrameIndices } from '../core/raster/flattenFrameIndices';
import type { ClipRow, SnapshotImage } from './editorSnapshot';
import { keptImage } from './keptImage';
import type { RenderCache } from './renderCache';

/** The part's first frame flattened to slots; the previous thumbnail when it is the same picture. */
function thumbOf(document: Document, clip: Clip, previous: SnapshotImage | null, palette: SnapshotImage['palette']) {
  const view = createClipView(document, clip.id);
  if (!view || clip.frames.length === 0) return null;
  const pixels = flattenFrameIndices(view, clip.frames[0].id);
  if (allZero(pixels)) return null;
  return keptImage(previous, pixels, palette);
}

/**
 * The part rows. Thumbnails are flattened again only when `rethumb` says the
 * parts, the palette or the size may have changed; names, sizes and use
 * counts are read afresh on every build, and the last build's list is kept while none changed.
 */
export function buildClipRows(document: Document, cache: RenderCache, rethumb: boolean): readonly ClipRow[] {
  const uses = clipUseCounts(document);
  const previous = new Map(cache.clipViews.map((row) => [row.id, row]));
  const rows = document.clips.map((clip): ClipRow => {
    const before = previous.get(clip.id);
    const thumb =
      rethumb || !before ? thumbOf(document, clip, before?.thumb ?? null, cache.paletteHex) : before.thumb;
    return {
      id: clip.id,
      name: clip.name,
      width: clip.width,
      height: clip.height,
      frames: clip.frames.length,
      usedBy: uses.get(clip.id) ?? 0,
      thumb,
    };
  });
  const last = cache.clipViews;
  const same = rows.length === last.length && rows.every((row, i) => sameClipRow(row, last[i]));
  if (!same) cache.clipViews = rows;
  return cache.clipViews;
}

function sameClipRow(a: ClipRow, b: ClipRow): boolean {
  return (
    a.id === b.id && a.name === b.name && a.width === b.width && a.height === b.height && a.frames === b.frames && a.usedBy === b.usedBy && a.thumb === b.thumb
  );
}
