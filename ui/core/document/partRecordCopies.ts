import { cloneLayers } from './cloneDocument';
import type { Cel } from './document';
import type { Layer } from './layer';
import { newId } from './recordId';

/** Old record ids to the ids of their copies. */
export type IdMap = ReadonlyMap<string, string>;

/** The copy's id of a record, or the id itself when the record was not copied. */
export const mappedId = (ids: IdMap, id: string): string => ids.get(id) ?? id;

/** Fresh ids of the given prefix for the records. */
export function freshIds(records: readonly { id: string }[], prefix: 'layer' | 'frame'): Map<string, string> {
  return new Map(records.map((record) => [record.id, newId(prefix)]));
}

/**
 * The layers under their new ids, parents mapped, outlines copied, and each
 * part layer's band mapped to the new frame ids with its position moved by
 * (dx, dy), so the copied layers place the same parts on their new paper.
 */
export function layersUnderNewIds(layers: readonly Layer[], layerIds: IdMap, frameIds: IdMap, dx = 0, dy = 0): Layer[] {
  return cloneLayers(layers).map((layer) => {
    layer.id = mappedId(layerIds, layer.id);
    if (layer.parentId !== undefined) layer.parentId = mappedId(layerIds, layer.parentId);
    const { placement } = layer;
    if (placement) {
      placement.fromFrameId = mappedId(frameIds, placement.fromFrameId);
      placement.toFrameId = mappedId(frameIds, placement.toFrameId);
      placement.x += dx;
      placement.y += dy;
    }
    return layer;
  });
}

/**
 * The cels under their new layer and frame ids, each with the pixels that
 * `pixelsOf` makes of its image. Every source image becomes one new image,
 * so links among the cels stay links and nothing is shared with the source.
 */
export function celsUnderNewIds(
  cels: Iterable<Cel>,
  layerIds: IdMap,
  frameIds: IdMap,
  pixelsOf: (pixels: Uint8Array) => Uint8Array,
): Cel[] {
  const images = new Map<string, { imageId: string; pixels: Uint8Array }>();
  const copies: Cel[] = [];
  for (const cel of cels) {
    let image = images.get(cel.imageId);
    if (!image) {
      image = { imageId: newId('image'), pixels: pixelsOf(cel.pixels) };
      images.set(cel.imageId, image);
    }
    copies.push({ layerId: mappedId(layerIds, cel.layerId), frameId: mappedId(frameIds, cel.frameId), ...image });
  }
  return copies;
}
