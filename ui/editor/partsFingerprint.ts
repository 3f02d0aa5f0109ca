import type { Clip } from '../core/document/clip';
import type { Document } from '../core/document/document';
import { imageWriteCount } from '../core/document/imageWrites';
import { sameEntriesInPlace } from '../core/document/siblingLists';
import { clipsFingerprint } from '../core/raster/clipsFingerprint';
import { layerRenderKey } from './layerRenderKey';
import type { RenderCache } from './renderCache';

/**
 * Everything the parts' fingerprint covers, with each cel's pixels stood in
 * for by their buffer and its in-place write count: it stays the same list of
 * values exactly while no part changed, and costs a look-up per cel instead
 * of a pass over every pixel.
 */
function partsSignature(clips: readonly Clip[]): unknown[] {
  const entries: unknown[] = [];
  for (const clip of clips) {
    entries.push(clip.id, clip.width, clip.height, clip.frames.length);
    for (const frame of clip.frames) entries.push(frame.id, frame.durationMs, JSON.stringify(frame.layerOrder ?? null));
    entries.push(clip.layers.length);
    for (const layer of clip.layers) entries.push(layerRenderKey(layer));
    entries.push(clip.cels.size);
    for (const [key, cel] of clip.cels) entries.push(key, cel.pixels, imageWriteCount(cel.pixels));
  }
  return entries;
}

/**
 * The parts' fingerprint (`clipsFingerprint`), hashed again only when the
 * cheap signature says a part changed; an edit outside the parts never reads
 * their pixels.
 */
export function partsFingerprint(document: Document, cache: RenderCache): string {
  if (document.clips.length === 0) return '';
  const signature = partsSignature(document.clips);
  if (!sameEntriesInPlace(signature, cache.partsSignature)) {
    cache.partsSignature = signature;
    cache.partsFingerprint = clipsFingerprint(document);
  }
  return cache.partsFingerprint;
}
