import type { Document, Frame } from './document';
import type { HistoryCommand } from './historyCommand';
import { normalizeLayerOrder, type LayerOrder } from './layerOrder';

/** Gives the frame a copy of the order, or takes its declaration away for null. */
function declareLayerOrder(frame: Frame, order: LayerOrder | null): void {
  if (order) frame.layerOrder = order.slice();
  else delete frame.layerOrder;
}

/** Sets (or, for null, removes) the order that one frame declares. */
export function setFrameLayerOrderCommand(
  frameId: string,
  before: LayerOrder | null,
  after: LayerOrder | null,
): HistoryCommand {
  const write = (order: LayerOrder | null) => (document: Document) => {
    const frame = document.frames.find((candidate) => candidate.id === frameId);
    if (frame) declareLayerOrder(frame, order);
  };
  return { name: 'setFrameLayerOrder', do: write(after), undo: write(before) };
}

/**
 * Brings every frame's declaration in line with the current layer list, so
 * declarations follow added, removed and regrouped layers; one that now
 * equals the document's own order is dropped. Undo gives each frame back
 * the declaration it had when the latest do ran.
 */
export function syncFrameLayerOrdersCommand(): HistoryCommand {
  let remembered: Map<string, string[] | undefined> | undefined;
  return {
    name: 'syncFrameLayerOrders',
    do(document) {
      remembered = new Map(document.frames.map((frame) => [frame.id, frame.layerOrder]));
      for (const frame of document.frames) {
        if (frame.layerOrder === undefined) continue;
        declareLayerOrder(frame, normalizeLayerOrder(document.layers, frame.layerOrder));
      }
    },
    undo(document) {
      if (!remembered) return;
      for (const frame of document.frames) {
        if (remembered.has(frame.id)) declareLayerOrder(frame, remembered.get(frame.id) ?? null);
      }
    },
  };
}
