import type { Document } from '../document/document';
import type { LayerPixelOverrides } from './layerPixels';
import { paintEntries, type PaintEntry } from './paintEntries';
import { renderPlacements } from './renderPlacements';

/**
 * The paint list of a frame with its placed parts rendered: the parts stand
 * in for their layers' pixels, and the caller's overrides (live previews)
 * win over them for the same layer.
 */
export function framePaintEntries(
  document: Document,
  frameId: string,
  overrides?: LayerPixelOverrides | null,
  layerIds?: ReadonlySet<string> | null,
): PaintEntry[] {
  const merged = renderPlacements(document, frameId);
  if (overrides) for (const [layerId, pixels] of overrides) merged.set(layerId, pixels);
  return paintEntries(document, frameId, merged, layerIds);
}
