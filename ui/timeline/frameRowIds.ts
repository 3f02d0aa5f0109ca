import type { Document } from '../core/document/document';
import { hasFrameLayerOrders, layersInFrameOrder } from '../core/document/frameLayerOrder';
import { layerTreeRows } from '../core/document/layerTreeRows';
import { effectiveLocked } from '../core/document/layerTree';

const rowIdsIn = (document: Document, frameId: string) => layerTreeRows(layersInFrameOrder(document, frameId)).map((row) => row.layer.id);

/**
 * The display rows of every frame that stacks its layers otherwise than the reference frame, by
 * frame id; null when no frame declares an order of its own.
 */
export function frameRowIdsOf(document: Document, referenceFrameId: string): Map<string, string[]> | null {
  if (!hasFrameLayerOrders(document)) return null;
  const reference = rowIdsIn(document, referenceFrameId);
  const rows = new Map<string, string[]>();
  for (const frame of document.frames) {
    const ids = rowIdsIn(document, frame.id);
    if (ids.length !== reference.length || ids.some((id, row) => id !== reference[row])) rows.set(frame.id, ids);
  }
  return rows;
}

/** The layers locked by themselves or by a group around them. */
export function lockedLayerIdsOf(document: Document): Set<string> {
  return new Set(document.layers.filter((layer) => effectiveLocked(document, layer)).map((layer) => layer.id));
}
