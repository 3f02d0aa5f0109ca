import { celKey } from '../core/document/cel';
import type { Document } from '../core/document/document';
import { opaqueBounds } from '../core/document/pixelBounds';
import { unionRect, type Rect } from '../core/document/rect';
import { renderPlacementPixels } from '../core/raster/renderPlacements';
import type { SnapshotImage } from './editorSnapshot';
import { keptImage } from './keptImage';
import type { RenderCache } from './renderCache';
import { rectEqual } from './rectEqual';

/**
 * Renders every part layer's part in every frame into the cache, with each
 * layer's bounds over its frames. A render equal to the previous one keeps
 * its object, and so does an unchanged bound.
 */
export function refreshPlacementRenders(document: Document, cache: RenderCache): void {
  const cels = new Map<string, SnapshotImage | null>();
  const bounds = new Map<string, Rect | null>();
  for (const layer of document.layers) {
    if (layer.kind !== 'clip') continue;
    let layerBounds: Rect | null = null;
    for (const frame of document.frames) {
      const key = celKey(layer.id, frame.id);
      const pixels = renderPlacementPixels(document, layer.id, frame.id);
      const frameBounds = pixels && opaqueBounds(pixels, document.width, document.height);
      cels.set(key, frameBounds ? keptImage(cache.placementCels.get(key), pixels, cache.paletteHex) : null);
      layerBounds = unionRect(layerBounds, frameBounds);
    }
    const previous = cache.placementBounds.get(layer.id) ?? null;
    bounds.set(layer.id, rectEqual(previous, layerBounds) ? previous : layerBounds);
  }
  cache.placementCels = cels;
  cache.placementBounds = bounds;
}
