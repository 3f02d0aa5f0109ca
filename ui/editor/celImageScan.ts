import type { Document } from '../core/document/document';
import { imageWriteCount } from '../core/document/imageWrites';
import { opaqueBounds } from '../core/document/pixelBounds';
import { unionRect, type Rect } from '../core/document/rect';
import { allZero, bytesEqual } from '../core/raster/bytesEqual';
import type { SnapshotImage } from './editorSnapshot';
import type { CachedImage, RenderCache } from './renderCache';
import { rectEqual } from './rectEqual';

/** What the cels of the document show now, and what changed since the last build. */
export interface CelScan {
  /** Cel key → picture, for every cel whose layer and frame exist; the previous map when none changed. */
  cels: ReadonlyMap<string, SnapshotImage | null>;
  /** Whether `cels` is a new map. */
  celsChanged: boolean;
  /** Whether a cel now shows another image, or was added or removed. */
  celImagesMoved: boolean;
  /** Layer id → bounds of its pixels over all frames, for every layer. */
  crops: Map<string, Rect | null>;
  /** Frames whose composite no longer holds. */
  changedFrames: Set<string>;
}

/*
 * The picture shares the document's own buffer rather than copying it: a copy
 * of every cel would double what the window holds of a large document and
 * cost most of its opening. So a picture can be written in place under the
 * view; the write count the buffer had when its picture was made tells when.
 */
function cachedImageOf(document: Document, pixels: Uint8Array, palette: SnapshotImage['palette']): CachedImage {
  const bounds = opaqueBounds(pixels, document.width, document.height);
  const writes = imageWriteCount(pixels);
  const image = bounds ? { pixels, palette } : null;
  return { image, bounds, source: pixels, writes, pictureWrites: writes, seen: 0 };
}

/** Whether the cached picture's bytes are still those its bounds were worked out from. */
function pictureIntact(cached: CachedImage): boolean {
  return cached.image === null || imageWriteCount(cached.image.pixels) === cached.pictureWrites;
}

/**
 * Whether the image still shows what the cache holds: its buffer is the one
 * last seen and was not written in place since, or it is another buffer with
 * the bytes of a picture nothing wrote into since it was made. A buffer
 * written in place cannot be compared with what it held, so it is taken as
 * changed: the frames showing it are composed again, which is what the write
 * touched anyway.
 */
function unchanged(cached: CachedImage, pixels: Uint8Array, writes: number): boolean {
  if (!pictureIntact(cached)) return false;
  if (cached.source === pixels) return cached.writes === writes;
  return cached.image ? bytesEqual(cached.image.pixels, pixels) : allZero(pixels);
}

/**
 * Brings the cached images up to the document and answers the ids of those
 * whose pixels changed. An image whose buffer is the one last seen and has
 * not been written in place since is taken as it is; another buffer is
 * compared byte by byte, and a new picture is made only where the bytes
 * differ or were written in place. Each changed image gets a new picture
 * object, so views that keep work per picture draw it again. So an edit
 * costs what it touched, not what the document holds.
 */
function refreshImages(document: Document, cache: RenderCache, generation: number): Set<string> {
  const changed = new Set<string>();
  let present = 0;
  for (const { imageId, pixels } of document.cels.values()) {
    let cached = cache.images.get(imageId);
    if (cached?.seen === generation) continue;
    present++;
    const writes = imageWriteCount(pixels);
    if (cached && unchanged(cached, pixels, writes)) {
      cached.source = pixels;
      cached.writes = writes;
    } else {
      cached = cachedImageOf(document, pixels, cache.paletteHex);
      cache.images.set(imageId, cached);
      changed.add(imageId);
    }
    cached.seen = generation;
  }
  if (cache.images.size > present) {
    for (const [imageId, cached] of cache.images) if (cached.seen !== generation) cache.images.delete(imageId);
  }
  return changed;
}

/** The bounds of each listed layer's pixels over all its cels. */
function layerBounds(cache: RenderCache, layerIds: ReadonlySet<string>): Map<string, Rect | null> {
  const bounds = new Map<string, Rect | null>();
  for (const entry of cache.celImage.values()) {
    if (!layerIds.has(entry.layerId)) continue;
    const imageBounds = (cache.images.get(entry.imageId) as CachedImage).bounds;
    bounds.set(entry.layerId, unionRect(bounds.get(entry.layerId) ?? null, imageBounds));
  }
  return bounds;
}

/**
 * The cels' pictures and the layers' crops, with the frames to recompose:
 * those where a cel now shows another image or its image changed, and those
 * that lost a cel. Work beyond one look-up per cel is done only for what
 * changed: the picture map is patched, crops are worked out again only for
 * the layers whose cels changed, and a crop that did not change keeps its
 * object.
 */
export function scanCels(document: Document, cache: RenderCache): CelScan {
  const generation = ++cache.generation;
  // After new colours or a new size nothing is known of the cels before: every crop is worked out again.
  const everyLayer = cache.celImage.size === 0;
  const changedImages = refreshImages(document, cache, generation);
  const layerIds = new Set(document.layers.map((layer) => layer.id));
  const frameIds = new Set(document.frames.map((frame) => frame.id));
  const changedFrames = new Set<string>();
  const changedLayers = new Set<string>();
  const patches: [string, SnapshotImage | null][] = [];
  let celImagesMoved = false;
  let shown = 0;
  for (const [key, cel] of document.cels) {
    if (!layerIds.has(cel.layerId) || !frameIds.has(cel.frameId)) continue;
    shown++;
    const entry = cache.celImage.get(key);
    const moved = entry?.imageId !== cel.imageId;
    if (moved) {
      cache.celImage.set(key, { imageId: cel.imageId, layerId: cel.layerId, frameId: cel.frameId, seen: generation });
      celImagesMoved = true;
    } else entry.seen = generation;
    if (moved || (changedImages.size > 0 && changedImages.has(cel.imageId))) {
      changedFrames.add(cel.frameId);
      changedLayers.add(cel.layerId);
      patches.push([key, (cache.images.get(cel.imageId) as CachedImage).image]);
    }
  }
  const removed: string[] = [];
  if (cache.celImage.size > shown) {
    for (const [key, entry] of cache.celImage) {
      if (entry.seen === generation) continue;
      cache.celImage.delete(key);
      changedFrames.add(entry.frameId);
      changedLayers.add(entry.layerId);
      removed.push(key);
    }
  }
  const celsChanged = patches.length > 0 || removed.length > 0;
  if (celsChanged) {
    const cels = new Map(cache.celPictures);
    for (const [key, image] of patches) cels.set(key, image);
    for (const key of removed) cels.delete(key);
    cache.celPictures = cels;
  }
  const recomputed = layerBounds(cache, everyLayer ? layerIds : changedLayers);
  const crops = new Map<string, Rect | null>();
  for (const layerId of layerIds) {
    const previous = cache.crops.get(layerId) ?? null;
    const crop = everyLayer || changedLayers.has(layerId) ? (recomputed.get(layerId) ?? null) : previous;
    crops.set(layerId, rectEqual(previous, crop) ? previous : crop);
  }
  cache.crops = crops;
  return { cels: cache.celPictures, celsChanged, celImagesMoved: celImagesMoved || removed.length > 0, crops, changedFrames };
}

/** What the last scan found, for a build that knows no cel changed since. */
export function celsAsFound(cache: RenderCache): CelScan {
  return { cels: cache.celPictures, celsChanged: false, celImagesMoved: false, crops: cache.crops, changedFrames: new Set() };
}
