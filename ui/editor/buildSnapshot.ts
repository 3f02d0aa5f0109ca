import type { Color } from '../core/document/color';
import type { Document } from '../core/document/document';
import type { Rect } from '../core/document/rect';
import { layerOrderRuleFrame, layersInFrameOrder } from '../core/document/frameLayerOrder';
import type { History } from '../core/document/history';
import { withOrderPreview } from '../core/document/layerOrderPreview';
import { movedLayerIds } from '../core/document/layerOrderMove';
import { findLayer } from '../core/document/layerTree';
import { activeVariant, effectiveColors } from '../core/document/paletteVariant';
import { celsAsFound, scanCels } from './celImageScan';
import { buildClipRows } from './clipRows';
import type { EditorSnapshot, LayerOrderRule } from './editorSnapshot';
import { frameComposite, framePreview, refreshComposites } from './frameComposites';
import { keptRows } from './keptRows';
import { layerRows } from './layerRows';
import { hexPalette, paletteFingerprint, paletteView } from './paletteView';
import { partsFingerprint } from './partsFingerprint';
import { refreshPlacementRenders } from './placementRenders';
import type { RenderCache } from './renderCache';
import { layerShapes, onlyLayersAddedOrRemoved } from './layerListChange';
import { structureHead } from './structureHead';
import { celLinkKeys, frameRows, tagRows, tweenRows } from './timelineRows';

/**
 * A new canvas size or new colours: every image picture carries the shown
 * palette, so each gets a new object (on a new size the images are read
 * again), and no composite holds.
 */
function adoptSizeAndPalette(document: Document, cache: RenderCache, shown: readonly Color[], paletteFP: string): void {
  cache.paletteHex = hexPalette(shown);
  cache.paletteFP = paletteFP;
  if (document.width !== cache.width || document.height !== cache.height) {
    cache.width = document.width;
    cache.height = document.height;
    cache.canvasSize = { width: document.width, height: document.height };
    cache.emptyComposite = null;
    cache.images.clear();
    cache.crops.clear();
  } else {
    for (const entry of cache.images.values()) {
      if (entry.image) entry.image = { pixels: entry.image.pixels, palette: cache.paletteHex };
    }
  }
  cache.celImage.clear();
  cache.celPictures = new Map();
  cache.composites.clear();
  cache.previews.clear();
}

/**
 * The link groups, found again only when a cel shows another image or layers
 * or frames were reordered; kept as they are when the caller knows neither
 * happened.
 */
function cachedCelLinks(
  document: Document,
  cache: RenderCache,
  celImagesMoved: boolean,
  timelineKept: boolean,
): ReadonlyMap<string, string> {
  if (timelineKept && cache.celLinks) return cache.celLinks;
  const order = JSON.stringify([document.layers.map((layer) => layer.id), document.frames.map((frame) => frame.id)]);
  if (celImagesMoved || !cache.celLinks || order !== cache.linkOrder) {
    cache.celLinks = celLinkKeys(document);
    cache.linkOrder = order;
  }
  return cache.celLinks;
}

/**
 * The layers' crops with the parts' bounds laid over them: the last build's map while neither
 * changed, so a build that changed no cel (a step of playback) hands the timeline the same map.
 */
function keptLayerCrops(cache: RenderCache, crops: ReadonlyMap<string, Rect | null>): ReadonlyMap<string, Rect | null> {
  const kept = cache.layerCrops;
  if (kept && kept.crops === crops && kept.placementBounds === cache.placementBounds) return kept.shown;
  const shown = new Map(crops);
  for (const [layerId, bounds] of cache.placementBounds) shown.set(layerId, bounds);
  cache.layerCrops = { crops, placementBounds: cache.placementBounds, shown };
  return shown;
}

function layerOrderRule(document: Document, frameId: string, ordered: Document['layers']): LayerOrderRule | null {
  if (ordered === document.layers) return null;
  const rule = layerOrderRuleFrame(document, frameId);
  return {
    frameIndex: rule ? document.frames.indexOf(rule) : -1,
    movedLayerIds: movedLayerIds(document.layers, ordered),
  };
}

/**
 * The snapshot of the history's document for the frame, re-using from the
 * cache every image, crop, composite, placement render and part thumbnail
 * whose content did not change, and recomputing composites only for frames
 * whose cels changed (all of them when the structure, the colours or the size
 * changed, unless the structure changed only by layers added or taken out).
 * Composites other than the frame's are made when first asked for. When the
 * caller knows that no cel, frame or order of layers or frames changed since
 * the last build (`timelineAsLastBuilt`), the cels and frames are not looked
 * at again: what the last build found of them is kept, so an edit of a
 * layer's own properties costs the same however many frames the document has.
 */
export function buildSnapshot(
  history: History,
  frameId: string,
  cache: RenderCache,
  timelineAsLastBuilt = false,
): EditorSnapshot {
  const document = withOrderPreview(history.doc, cache.orderPreview);
  const shown = effectiveColors(document.palette, activeVariant(document.palette));
  const paletteFP = paletteFingerprint(shown);
  const sizeChanged = document.width !== cache.width || document.height !== cache.height;
  const paletteChanged = paletteFP !== cache.paletteFP;
  if (sizeChanged || paletteChanged) adoptSizeAndPalette(document, cache, shown, paletteFP);

  const { soloLayerId } = cache;
  const solo = soloLayerId !== null && findLayer(document, soloLayerId) ? soloLayerId : null;
  const head = structureHead(document, solo, partsFingerprint(document, cache));
  const shapes = layerShapes(document);
  const previousShapes = cache.layerShapes;
  const headChanged = head !== cache.structureHead;
  const structureChanged =
    headChanged || shapes.length !== previousShapes.length || shapes.some((shape, i) => shape.key !== previousShapes[i].key);
  // Layers added or taken out show only where they have cels, and those frames are marked by the cel scan.
  const everyFrameChanged = structureChanged && (headChanged || !onlyLayersAddedOrRemoved(previousShapes, shapes));
  cache.structureHead = head;
  cache.layerShapes = shapes;

  const timelineKept = timelineAsLastBuilt && !sizeChanged && !paletteChanged && cache.snapshotCels !== null;
  const { cels, celsChanged, celImagesMoved, crops, changedFrames } = timelineKept
    ? celsAsFound(cache)
    : scanCels(document, cache);
  const partsMayDiffer = structureChanged || paletteChanged || sizeChanged;
  if (partsMayDiffer) refreshPlacementRenders(document, cache);
  // Part layers show the part they place, in their cels and their crops.
  if (celsChanged || partsMayDiffer || !cache.snapshotCels) {
    cache.snapshotCels = cache.placementCels.size === 0 ? cels : new Map([...cels, ...cache.placementCels]);
  }
  const layerCrops = keptLayerCrops(cache, crops);
  const clips = buildClipRows(document, cache, partsMayDiffer);
  refreshComposites(document, cache, changedFrames, everyFrameChanged, solo, sizeChanged || paletteChanged, timelineKept);

  // Rows whose content did not change are the last snapshot's own, so a step of playback, which
  // changes only the frame shown, leaves the timeline's and the layer list's rows as they were.
  if (!timelineKept) cache.frameRows = keptRows(cache.frameRows, frameRows(document));
  const ordered = layersInFrameOrder(document, frameId);
  cache.layerRows = keptRows(cache.layerRows, layerRows(document, ordered));
  cache.tweenRows = keptRows(cache.tweenRows, tweenRows(document));
  cache.tagRows = keptRows(cache.tagRows, tagRows(document));
  return {
    layers: cache.layerRows,
    layerOrderRule: layerOrderRule(document, frameId, ordered),
    compositePixels: frameComposite(cache, frameId),
    compositeOf: (id) => frameComposite(cache, id),
    previewOf: (id, longest) => framePreview(cache, id, longest),
    compositeRevision: cache.compositeRevision,
    canvasSize: cache.canvasSize,
    canUndo: history.canUndo,
    canRedo: history.canRedo,
    deformers: document.deformers.map((deformer) => ({
      id: deformer.id,
      name: deformer.name,
      kind: deformer.params.kind,
    })),
    frames: cache.frameRows,
    cels: cache.snapshotCels,
    layerCrops,
    celLinks: cachedCelLinks(document, cache, celImagesMoved, timelineKept),
    tweens: cache.tweenRows,
    tags: cache.tagRows,
    clips,
    ...paletteView(document, cache.paletteHex),
    slices: document.slices.map((slice) => ({ ...slice })),
    selections: document.selections.map(({ id, name, mask }) => ({ id, name, mask })),
    meta: { ...document.meta },
  };
}
