import type { LayerOutline, OutlinePlace, OutlineShape } from '../document/layer';

export const outlineShapes: readonly OutlineShape[] = ['square', 'circle', 'horizontal', 'vertical'];

export const outlinePlaces: readonly OutlinePlace[] = ['outside', 'inside', 'both'];

export const maxOutlineWidth = 8;

/** The outline a layer gets when the effect is switched on, and the base a partial change is merged onto. */
export const defaultLayerOutline: Readonly<LayerOutline> = { color: 1, width: 1, shape: 'square', place: 'outside' };

/**
 * True when every field of the outline is in range for a palette of that
 * length. The compositor skips an outline that fails, for example after the
 * palette shrank below its colour.
 */
export function isValidLayerOutline(outline: unknown, paletteLength: number): outline is LayerOutline {
  if (typeof outline !== 'object' || outline === null) return false;
  const { color, width, shape, place } = outline as Record<string, unknown>;
  return (
    Number.isInteger(color) &&
    (color as number) >= 1 &&
    (color as number) < paletteLength &&
    Number.isInteger(width) &&
    (width as number) >= 1 &&
    (width as number) <= maxOutlineWidth &&
    outlineShapes.includes(shape as OutlineShape) &&
    outlinePlaces.includes(place as OutlinePlace)
  );
}

/** The render cache's key of an outline's settings: "color:width:shape:place". */
export function layerOutlineKey(outline: LayerOutline): string {
  return `${outline.color}:${outline.width}:${outline.shape}:${outline.place}`;
}
