import {
  clipFrameKey,
  evaluateClipFrames,
  type ClipFrameKey,
  type ClipFrameLookup,
} from '../document/clipFrameEvaluation';
import type { Document } from '../document/document';
import { findLayer } from '../document/layerTree';
import { layerTreeIndex } from '../document/layerTreeIndex';
import { activePlacements, type ActivePlacement, type PlacementFilter } from './activePlacements';
import { blitPixels } from './blitPixels';
import { createClipView, type ClipView } from './clipView';
import { flattenEntries } from './flattenEntries';
import { paintEntries } from './paintEntries';

/** Lets through the layers that are effectively visible, answered from one index of the holder's tree. */
function visibleLayerFilter(holder: Document): PlacementFilter {
  const tree = layerTreeIndex(holder);
  return (layer) => tree.effectiveVisible(layer);
}

/**
 * Each placement's rendered part frame put down on the holder's canvas, by
 * part layer id: wrapping where the holder's tile mode wraps, clipped
 * elsewhere. A placement whose frame was not rendered (a part that places
 * itself) is left out.
 */
export function blitPlacements(
  holder: Document,
  placements: readonly ActivePlacement[],
  rendered: ClipFrameLookup<Uint8Array>,
): Map<string, Uint8Array> {
  const blitted = new Map<string, Uint8Array>();
  for (const placement of placements) {
    const pixels = rendered(placement.key);
    if (!pixels) continue;
    const { clipW, clipH, dx, dy } = placement;
    blitted.set(
      placement.layerId,
      blitPixels(pixels, clipW, clipH, holder.width, holder.height, dx, dy, holder.tile),
    );
  }
  return blitted;
}

/**
 * The pixels of the parts placed at this frame, by part layer id, on the
 * document's canvas (by default only effectively visible part layers). Every
 * part frame is rendered once per call, after the part frames it places, and
 * flattened to indices: the opacity of layers inside a part never applies.
 * A part frame that is met again while it is being rendered (a part that
 * places itself, directly or through others) is left out there.
 */
export function renderPlacements(
  document: Document,
  frameId: string,
  filter?: PlacementFilter,
): Map<string, Uint8Array> {
  if (!document.layers.some((layer) => layer.kind === 'clip')) return new Map();
  const placed = activePlacements(document, frameId, filter ?? visibleLayerFilter(document));
  if (placed.length === 0) return new Map();

  const views = new Map<string, ClipView | null>();
  const viewOf = (clipId: string): ClipView | null => {
    if (!views.has(clipId)) views.set(clipId, createClipView(document, clipId));
    return views.get(clipId) ?? null;
  };
  const visibleFilters = new Map<string, PlacementFilter>();
  const visibleInView = (clipId: string, view: ClipView): PlacementFilter => {
    let filter = visibleFilters.get(clipId);
    if (!filter) {
      filter = visibleLayerFilter(view);
      visibleFilters.set(clipId, filter);
    }
    return filter;
  };
  const nestedByKey = new Map<string, ActivePlacement[]>();
  const nestedPlacements = (key: ClipFrameKey): ActivePlacement[] => {
    const text = clipFrameKey(key);
    let nested = nestedByKey.get(text);
    if (!nested) {
      const view = viewOf(key.clipId);
      const partFrame = view?.frames[key.frame];
      nested = view && partFrame ? activePlacements(view, partFrame.id, visibleInView(key.clipId, view)) : [];
      nestedByKey.set(text, nested);
    }
    return nested;
  };

  const renderPartFrame = (key: ClipFrameKey, rendered: ClipFrameLookup<Uint8Array>): Uint8Array => {
    const view = viewOf(key.clipId);
    const partFrame = view?.frames[key.frame];
    if (!view || !partFrame) return new Uint8Array(0);
    // Inside a part nothing wraps: the view has no tile mode, so nested parts stop at its edges.
    const nested = blitPlacements(view, nestedPlacements(key), rendered);
    return flattenEntries(paintEntries(view, partFrame.id, nested), view.width * view.height);
  };

  const memo = evaluateClipFrames<Uint8Array>(
    placed.map((placement) => placement.key),
    (key) => nestedPlacements(key).map((placement) => placement.key),
    renderPartFrame,
  );
  return blitPlacements(document, placed, (key) => memo.get(clipFrameKey(key)));
}

/**
 * The part that a part layer places, rendered at the frame on the document's
 * canvas with its nested parts, whether or not the layer is visible; null
 * when the layer places nothing, its part is gone or empty, or the frame lies
 * outside the placement's span.
 */
export function renderPlacementPixels(document: Document, layerId: string, frameId: string): Uint8Array | null {
  const layer = findLayer(document, layerId);
  if (!layer || layer.kind !== 'clip' || !layer.placement) return null;
  return renderPlacements(document, frameId, (candidate) => candidate === layer).get(layerId) ?? null;
}
