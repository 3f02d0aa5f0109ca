import type { Document } from '../core/document/document';
import { imageWriteCount } from '../core/document/imageWrites';
import { opaqueBounds } from '../core/document/pixelBounds';
import { unionRect, type Rect } from '../core/document/rect';
import { allZero, bytesEqual } from '../core/raster/bytesEqual';
import type { SnapshotImage } from './editorSnapshot';
import type { CachedImage, CelImageEntry, RenderCache } from './renderCache';
import { rectEqual } from './rectEqual';

/** What the cels of the document show now, and which frames that changed. */
export interface CelScan {
  /** Cel key → picture, for every cel whose layer and frame exist. */
  cels: Map<string, SnapshotImage | null>;
  /** Layer id → bounds of its pixels over all frames, for every layer. */
  crops: Map<string, Rect | null>;
  /** Frames whose composite no longer holds. */
  changedFrames: Set<string>;
}

function cachedImageOf(document: Document, pixels: Uint8Array, palette: SnapshotImage['palette']): CachedImage {
  const bounds = opaqueBounds(pixels, document.width, document.height);
  const image = bounds ? { pixels: pixels.slice(), palette } : null;
  return { image, bounds, source: pixels, writes: imageWriteCount(pixels) };
}

/**
 * Brings the cached images up to the document and answers the ids of those
 * whose pixels changed. An image whose buffer is the one last seen and has
 * not been written in place since is taken as it is; only the others are
 * compared byte by byte, and a new copy is made only where the bytes differ.
 * So an edit costs what it touched, not what the document holds.
 */
function refreshImages(document: Document, cache: RenderCache): Set<string> {
  const changed = new Set<string>();
  const present = new Set<string>();
  for (const { imageId, pixels } of document.cels.values()) {
    if (present.has(imageId)) continue;
    present.add(imageId);
    const cached = cache.images.get(imageId);
    const writes = imageWriteCount(pixels);
    if (cached && cached.source === pixels && cached.writes === writes) continue;
    if (cached && (cached.image ? bytesEqual(cached.image.pixels, pixels) : allZero(pixels))) {
      cached.source = pixels;
      cached.writes = writes;
      continue;
    }
    cache.images.set(imageId, cachedImageOf(document, pixels, cache.paletteHex));
    changed.add(imageId);
  }
  for (const imageId of cache.images.keys()) if (!present.has(imageId)) cache.images.delete(imageId);
  return changed;
}

/**
 * The cels' pictures and the layers' crops, with the frames to recompose:
 * those where a cel now shows another image or its image changed, and those
 * that lost a cel. A crop that did not change keeps its object.
 */
export function scanCels(document: Document, cache: RenderCache): CelScan {
  const changedImages = refreshImages(document, cache);
  const layerIds = new Set(document.layers.map((layer) => layer.id));
  const frameIds = new Set(document.frames.map((frame) => frame.id));
  const cels = new Map<string, SnapshotImage | null>();
  const bounds = new Map<string, Rect | null>();
  const changedFrames = new Set<string>();
  const celImage = new Map<string, CelImageEntry>();
  for (const [key, cel] of document.cels) {
    if (!layerIds.has(cel.layerId) || !frameIds.has(cel.frameId)) continue;
    const cached = cache.images.get(cel.imageId) as CachedImage;
    cels.set(key, cached.image);
    if (cache.celImage.get(key)?.imageId !== cel.imageId || changedImages.has(cel.imageId)) {
      changedFrames.add(cel.frameId);
    }
    celImage.set(key, { imageId: cel.imageId, frameId: cel.frameId });
    bounds.set(cel.layerId, unionRect(bounds.get(cel.layerId) ?? null, cached.bounds));
  }
  for (const [key, entry] of cache.celImage) if (!celImage.has(key)) changedFrames.add(entry.frameId);
  cache.celImage = celImage;
  const crops = new Map<string, Rect | null>();
  for (const layerId of layerIds) {
    const crop = bounds.get(layerId) ?? null;
    const previous = cache.crops.get(layerId) ?? null;
    crops.set(layerId, rectEqual(previous, crop) ? previous : crop);
  }
  cache.crops = crops;
  return { cels, crops, changedFrames };
}
