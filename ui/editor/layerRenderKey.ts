import type { Layer } from '../core/document/layer';
import { layerOutlineKey } from '../core/raster/layerOutline';

/**
 * A text of everything about a layer, other than its pixels, that changes how
 * frames look: where it sits in the tree, whether and how strongly it shows,
 * its clipping, outline and placement.
 */
export function layerRenderKey(layer: Layer): string {
  return JSON.stringify([
    layer.id,
    layer.visible ? 1 : 0,
    layer.opacity ?? 1,
    layer.clipped ? 1 : 0,
    layer.kind ?? '',
    layer.parentId ?? '',
    layer.outline ? layerOutlineKey(layer.outline) : '',
    layer.placement ?? null,
  ]);
}
