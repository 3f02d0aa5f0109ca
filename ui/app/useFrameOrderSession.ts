import { useCallback, useEffect, useMemo, useState } from 'react';
import type { Frame } from '../core/document/document';
import type { Layer } from '../core/document/layer';
import { applyLayerOrder } from '../core/document/layerOrder';
import { moveInLayerOrder, moveManyInLayerOrder } from '../core/document/layerOrderMove';
import { layerFP, type LayerOrderPreview } from '../core/document/layerOrderPreview';
import { useConfirmKeys } from './useConfirmKeys';

export interface FrameOrderInputs {
  activeTabId: string;
  layers: readonly Layer[];
  frames: readonly Pick<Frame, 'id'>[];
  /** The ids of the layers as the frame shows them, bottom to top. */
  layerOrderAt: (frameId: string) => readonly string[];
  setFrameLayerOrder: (frameId: string, order: readonly string[] | null) => void;
  onPreviewChange: (preview: LayerOrderPreview | null) => void;
}

/** A frame's layer order being arranged. */
export interface FrameOrderDraft {
  frameId: string;
  order: readonly string[];
}

export interface FrameOrderSession {
  /** The draft while it counts: its tab is active, the layers are the same and the frame still exists. */
  frameOrderDraft: FrameOrderDraft | null;
  beginFrameOrder: (frameId: string) => void;
  /** Moves a layer (with the selected ones, when several are) to the index among its siblings. */
  dragFrameOrder: (layerId: string, index: number, selectedIds: readonly string[]) => void;
  applyFrameOrder: () => void;
  cancelFrameOrder: () => void;
}

interface StoredDraft extends FrameOrderDraft {
  tab: string;
  layerFP: string;
}

/**
 * The per-frame layer-order session: the layer panel's moves rearrange the draft, which the stage
 * shows as a preview, and Apply records it as the frame's own order. The layer panel's reorder
 * mode reads `frameOrderDraft.order`.
 */
export function useFrameOrderSession(inputs: FrameOrderInputs): FrameOrderSession {
  const { activeTabId, layers, frames, layerOrderAt, setFrameLayerOrder, onPreviewChange } = inputs;
  const [stored, setStored] = useState<StoredDraft | null>(null);
  const fingerprint = layerFP(layers as Layer[]);
  const counts =
    stored !== null &&
    stored.tab === activeTabId &&
    stored.layerFP === fingerprint &&
    frames.some((frame) => frame.id === stored.frameId);
  const frameOrderDraft = useMemo(
    () => (counts && stored ? { frameId: stored.frameId, order: stored.order } : null),
    [counts, stored],
  );

  const report = useCallback(
    (draft: StoredDraft | null) => {
      setStored(draft);
      onPreviewChange(draft && { frameId: draft.frameId, layerFP: draft.layerFP, order: draft.order });
    },
    [onPreviewChange],
  );

  const beginFrameOrder = useCallback(
    (frameId: string) => {
      report({ tab: activeTabId, frameId, layerFP: fingerprint, order: [...layerOrderAt(frameId)] });
    },
    [report, activeTabId, fingerprint, layerOrderAt],
  );

  const dragFrameOrder = useCallback(
    (layerId: string, index: number, selectedIds: readonly string[]) => {
      if (!counts || !stored) return;
      const arranged = applyLayerOrder(layers as Layer[], stored.order);
      const order =
        selectedIds.length > 1
          ? moveManyInLayerOrder(arranged, selectedIds, layerId, index)
          : moveInLayerOrder(arranged, layerId, index);
      if (order) report({ ...stored, order });
    },
    [counts, stored, layers, report],
  );

  const applyFrameOrder = useCallback(() => {
    if (!frameOrderDraft) return;
    report(null);
    setFrameLayerOrder(frameOrderDraft.frameId, frameOrderDraft.order);
  }, [frameOrderDraft, report, setFrameLayerOrder]);

  const cancelFrameOrder = useCallback(() => report(null), [report]);

  // A draft that stopped counting (another tab, changed layers, a deleted frame) shows no preview.
  const stale = stored !== null && !counts;
  useEffect(() => {
    if (stale) onPreviewChange(null);
  }, [stale, onPreviewChange]);

  useConfirmKeys(frameOrderDraft !== null, applyFrameOrder, cancelFrameOrder);
  return { frameOrderDraft, beginFrameOrder, dragFrameOrder, applyFrameOrder, cancelFrameOrder };
}
