import { getCel } from '../../document/cel';
import type { Document } from '../../document/document';
import type { Layer } from '../../document/layer';
import { opaqueBounds } from '../../document/pixelBounds';
import { unionRect, type Rect } from '../../document/rect';
import { renderPlacementPixels } from '../../raster/renderPlacements';

/**
 * The part's paper: the bounds of every pixel the moved layers show over
 * the range (placements as rendered, hidden layers included), grown by the
 * widest outline among them and kept on the canvas; null when they show none.
 */
export function makeClipPaper(document: Document, moved: readonly Layer[], rangeIds: readonly string[]): Rect | null {
  let bounds: Rect | null = null;
  for (const frameId of rangeIds) {
    for (const layer of moved) {
      if (layer.kind === 'group') continue;
      const pixels =
        layer.kind === 'clip'
          ? renderPlacementPixels(document, layer.id, frameId)
          : getCel(document, layer.id, frameId)?.pixels;
      if (pixels) bounds = unionRect(bounds, opaqueBounds(pixels, document.width, document.height));
    }
  }
  if (!bounds) return null;
  const grow = Math.max(0, ...moved.map((layer) => layer.outline?.width ?? 0));
  const left = Math.max(0, bounds.x - grow);
  const top = Math.max(0, bounds.y - grow);
  const right = Math.min(document.width, bounds.x + bounds.w + grow);
  const bottom = Math.min(document.height, bounds.y + bounds.h + grow);
  return { x: left, y: top, w: right - left, h: bottom - top };
}
