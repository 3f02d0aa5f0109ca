import type { Document } from '../core/document/document';
import { celEditRefusal } from '../core/document/celEditRefusal';
import { effectiveLocked, effectiveVisible, findLayer } from '../core/document/layerTree';

/** Why a paint action may not touch a cel, as the root's notices name it. */
export type RefusalKind = 'drawOnLocked' | 'drawOnPlacement' | 'drawOnTween';

/**
 * Whether the cel's pixels may not be painted: its layer or a group above it
 * is locked, it belongs to a part layer, or a tween span derives it.
 */
export function celLocked(document: Document, layerId: string, frameId: string): boolean {
  const layer = findLayer(document, layerId);
  if (layer && effectiveLocked(document, layer)) return true;
  return celEditRefusal(document, layerId, frameId) !== null;
}

/** Whether the layer is missing or not shown (itself or a group above it hidden). */
export function layerHidden(document: Document, layerId: string): boolean {
  const layer = findLayer(document, layerId);
  return !layer || !effectiveVisible(document, layer);
}

/** The reason `celLocked` gives for a cel of the layer. */
export function refusalKind(document: Document, layerId: string): RefusalKind {
  const layer = findLayer(document, layerId);
  if (layer && effectiveLocked(document, layer)) return 'drawOnLocked';
  return layer?.kind === 'clip' ? 'drawOnPlacement' : 'drawOnTween';
}

/** Why the cel may not be painted, as the refusal callback names it: a refused cel, else a hidden layer; null when it may. */
export function paintRefusal(document: Document, layerId: string, frameId: string): RefusalKind | 'drawOnHidden' | null {
  if (celLocked(document, layerId, frameId)) return refusalKind(document, layerId);
  return layerHidden(document, layerId) ? 'drawOnHidden' : null;
}

/** The status word of an action that answers a refusal instead of reporting it. */
export function refusalWord(refusal: RefusalKind | 'drawOnHidden'): 'locked' | 'hidden' {
  return refusal === 'drawOnHidden' ? 'hidden' : 'locked';
}
