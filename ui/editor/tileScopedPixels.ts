import type { Document, TileMode } from '../core/document/document';
import { descendantLayers, findLayer } from '../core/document/layerTree';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameView } from '../core/raster/blendFrame';

/** Which layers the tile-neighbour rings repeat: all of them, the active layer's group, or the active layer. */
export type TileScope = 'all' | 'group' | 'layer';

/**
 * The frame as shown with only the scoped layers: the active layer, or its
 * parent group (the layer itself when it has none), a group standing for
 * itself and everything below it; groups outside the scope stay as they are
 * so that the scoped layers keep their inherited visibility and opacity.
 * Null while the scope is "all", tile mode is off or the layer is missing.
 */
export function tileScopedPixels(
  document: Document,
  frameId: string,
  activeLayerId: string,
  scope: TileScope,
  tile: TileMode | null,
): Uint8Array | null {
  if (scope === 'all' || !tile) return null;
  const active = findLayer(document, activeLayerId);
  if (!active) return null;
  const parent = active.parentId === undefined ? undefined : findLayer(document, active.parentId);
  const root = scope === 'group' && parent ? parent : active;
  const inScope = new Set([root.id]);
  if (root.kind === 'group') for (const layer of descendantLayers(document, root.id)) inScope.add(layer.id);
  const shown = applyPaletteVariant(document);
  const layers = shown.layers.map((layer) =>
    layer.kind === 'group' || inScope.has(layer.id) || !layer.visible ? layer : { ...layer, visible: false },
  );
  return flattenFrameView({ ...shown, layers }, frameId);
}
