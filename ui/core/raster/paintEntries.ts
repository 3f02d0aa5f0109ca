import type { Document } from '../document/document';
import { withFrameLayerOrder } from '../document/frameLayerOrder';
import { layerTreeIndex } from '../document/layerTreeIndex';
import { clipMaskSet } from './clipMaskSet';
import { layerOutlineEffects } from './layerOutlineEffects';
import { paintedLayerPixels, type LayerPixelOverrides } from './layerPixels';
import { maskPixels } from './maskPixels';

/** One buffer to paint, bottom first: a layer's pixels or one of its outline rings. */
export interface PaintEntry {
  pixels: Uint8Array;
  /** The layer's opacity; 1 for a group's rings. */
  opacity: number;
}

/**
 * The paint list of one frame, bottom first, in the frame's layer order.
 * Each visible layer gives its outside ring, its pixels cut by its clip mask,
 * then its inside ring; a group has no pixels, and its inside ring waits until
 * the last layer of its subtree, so it lies over all of them. With a set of
 * layer ids only those layers' entries are listed, but masks and outlines
 * still see every layer. Group opacity is never applied.
 */
export function paintEntries(
  document: Document,
  frameId: string,
  overrides: LayerPixelOverrides,
  layerIds?: ReadonlySet<string> | null,
): PaintEntry[] {
  const ordered = withFrameLayerOrder(document, frameId);
  const tree = layerTreeIndex(ordered);
  const masks = clipMaskSet(ordered, frameId, overrides, tree);
  const outlines = layerOutlineEffects(ordered, frameId, overrides, masks);
  const { layers } = ordered;
  const entries: PaintEntry[] = [];
  const deferred = new Map<number, PaintEntry[]>();

  layers.forEach((layer, index) => {
    const included = !layerIds || layerIds.has(layer.id);
    if (included && tree.effectiveVisible(layer)) {
      const isGroup = layer.kind === 'group';
      const opacity = isGroup ? 1 : (layer.opacity ?? 1);
      const rings = outlines.get(layer.id);
      if (rings?.under) entries.push({ pixels: rings.under, opacity });
      if (!isGroup) {
        const pixels = paintedLayerPixels(ordered, layer, frameId, overrides);
        if (pixels) entries.push({ pixels: maskPixels(pixels, masks?.maskFor(layer) ?? null), opacity });
      }
      if (rings?.over) {
        const over = { pixels: rings.over, opacity };
        if (!isGroup) {
          entries.push(over);
        } else {
          const last = Math.min(index + tree.descendantCount(layer.id), layers.length - 1);
          // A group met later lies inside the ones already waiting there, so its ring goes below theirs.
          const waiting = deferred.get(last);
          if (waiting) waiting.unshift(over);
          else deferred.set(last, [over]);
        }
      }
    }
    const due = deferred.get(index);
    if (due) {
      entries.push(...due);
      deferred.delete(index);
    }
  });
  for (const rest of deferred.values()) entries.push(...rest);
  return entries;
}
