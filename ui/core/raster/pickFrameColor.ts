import { formatHexColor, type HexColor } from '../document/color';
import type { Document } from '../document/document';
import { withFrameLayerOrder } from '../document/frameLayerOrder';
import type { Layer } from '../document/layer';
import { ancestorGroups, childLayers, effectiveVisible, findClipBase } from '../document/layerTree';
import { layerPixels } from './layerPixels';

/** Bases nested deeper than this count as not covering, so a malformed tree cannot recurse without end. */
const maxClipNesting = 32;

function baseCovers(document: Document, base: Layer, frameId: string, pixel: number, depth: number): boolean {
  if (depth > maxClipNesting || !effectiveVisible(document, base)) return false;
  if (base.kind === 'group') {
    return childLayers(document, base.id).some(
      (child) =>
        baseCovers(document, child, frameId, pixel, depth + 1) &&
        passesClipping(document, child, frameId, pixel, depth + 1),
    );
  }
  // A part layer's pixels are its rendered part, which the eyedropper does not look at.
  if (base.kind === 'clip') return false;
  return (layerPixels(document, base, frameId)?.[pixel] ?? 0) !== 0;
}

function passesClipping(document: Document, layer: Layer, frameId: string, pixel: number, depth: number): boolean {
  for (const level of [layer, ...ancestorGroups(document, layer.id)]) {
    const base = level.clipped ? findClipBase(document, level) : undefined;
    if (base && !baseCovers(document, base, frameId, pixel, depth)) return false;
  }
  return true;
}

/**
 * Whether the pixel of the layer survives clipping: for the layer and each
 * clipped group above it, the clip base covers that pixel. Works over a layer
 * list already in the frame's order, from the cels alone.
 */
export function pixelPassesClipping(document: Document, layer: Layer, frameId: string, pixel: number): boolean {
  return passesClipping(document, layer, frameId, pixel, 0);
}

/**
 * The colour the eyedropper takes at (x, y): the topmost non-zero cel index
 * among the visible layers that clipping lets through, "transparent" where
 * there is none, null outside the canvas. Placed parts, outlines and opacity
 * play no part.
 */
export function pickFrameColor(document: Document, frameId: string, x: number, y: number): HexColor | null {
  if (!(x >= 0 && x < document.width && y >= 0 && y < document.height)) return null;
  const ordered = withFrameLayerOrder(document, frameId);
  const anyClipped = ordered.layers.some((layer) => layer.clipped);
  const pixel = y * document.width + x;
  let picked = 0;
  for (const layer of ordered.layers) {
    if (!effectiveVisible(ordered, layer)) continue;
    const index = layerPixels(ordered, layer, frameId)?.[pixel] ?? 0;
    if (index === 0) continue;
    if (anyClipped && !pixelPassesClipping(ordered, layer, frameId, pixel)) continue;
    picked = index;
  }
  return picked === 0 ? 'transparent' : formatHexColor(document.palette.colors[picked] ?? 0);
}
