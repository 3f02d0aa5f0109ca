import { getCel } from '../../document/cel';
import type { Cel, Document } from '../../document/document';
import { layersInFrameOrder } from '../../document/frameLayerOrder';
import type { Layer } from '../../document/layer';
import { newId } from '../../document/recordId';
import { isClipMasked } from '../../raster/clippedLayerPixels';
import { flattenFrameIndices } from '../../raster/flattenFrameIndices';

type MergedImage = { imageId: string; pixels: Uint8Array } | null;

/**
 * What the frame's merge rests on: the merged layers in the frame's own
 * stacking order, each with the image it holds there. Frames with the same
 * key flatten to the same pixels, since a frame order that stacks the layers
 * otherwise gives another key.
 */
function mergeKey(document: Document, frameId: string, mergedIds: ReadonlySet<string>): string {
  const stacked = layersInFrameOrder(document, frameId).filter((layer) => mergedIds.has(layer.id));
  return JSON.stringify(stacked.map((layer) => [layer.id, getCel(document, layer.id, frameId)?.imageId ?? null]));
}

function isAllZero(pixels: Uint8Array): boolean {
  return pixels.every((value) => value === 0);
}

/**
 * The merged layer's cels, frame by frame: what the merged layers show there,
 * parts, clipping and outlines baked in. A frame where none of them holds a
 * cel (and no part plays) is skipped, an empty result gives no cel, and
 * frames resting on the same images share one merged image, unless parts or
 * clip masks, which can differ from frame to frame, take part.
 */
export function mergedCels(document: Document, merged: readonly Layer[], layerId: string): Cel[] {
  const mergedIds = new Set(merged.map((layer) => layer.id));
  const placesPart = merged.some((layer) => layer.kind === 'clip');
  const reusable = !placesPart && !merged.some((layer) => isClipMasked(document, layer));
  const painted = merged.filter((layer) => layer.kind !== 'group');
  const images = new Map<string, MergedImage>();
  const cels: Cel[] = [];
  for (const frame of document.frames) {
    if (!placesPart && !painted.some((layer) => getCel(document, layer.id, frame.id))) continue;
    const key = reusable ? mergeKey(document, frame.id, mergedIds) : undefined;
    let image = key === undefined ? undefined : images.get(key);
    if (image === undefined) {
      const pixels = flattenFrameIndices(document, frame.id, mergedIds);
      image = isAllZero(pixels) ? null : { imageId: newId('image'), pixels };
      if (key !== undefined) images.set(key, image);
    }
    if (image) cels.push({ layerId, frameId: frame.id, ...image });
  }
  return cels;
}
