import { getCel } from '../document/cel';
import type { Document } from '../document/document';
import type { Layer } from '../document/layer';

/** Pixels that stand in for layers' cels while a frame is composited, by layer id. */
export type LayerPixelOverrides = ReadonlyMap<string, Uint8Array>;

/** The layer's cel pixels at the frame, or null when it has no cel there. */
export function layerPixels(
  document: Pick<Document, 'cels'>,
  layer: Pick<Layer, 'id'>,
  frameId: string,
): Uint8Array | null {
  return getCel(document, layer.id, frameId)?.pixels ?? null;
}

/** What a layer paints at the frame: its override when it has one, else its cel pixels. */
export function paintedLayerPixels(
  document: Pick<Document, 'cels'>,
  layer: Pick<Layer, 'id'>,
  frameId: string,
  overrides: LayerPixelOverrides,
): Uint8Array | null {
  return overrides.get(layer.id) ?? layerPixels(document, layer, frameId);
}
