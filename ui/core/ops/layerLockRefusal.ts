import type { Document } from '../document/document';
import type { Layer } from '../document/layer';
import { effectiveLocked } from '../document/layerTree';

/** Why the layer's cels may not change because of a lock, on itself or on a group above it; null when none holds. */
export function layerLockRefusal(document: Pick<Document, 'layers'>, layer: Layer): string | null {
  if (!effectiveLocked(document, layer)) return null;
  return layer.locked ? `layer is locked: ${layer.name}` : `layer is locked by a parent group: ${layer.name}`;
}
