import { useCallback, useMemo, useState } from 'react';
import type { CanvasSize } from '../editor/editorSnapshot';
import type { CanvasResizeDraft } from '../stage/canvasResizeDrag';
import { useConfirmKeys } from './useConfirmKeys';

export interface CanvasResizeInputs {
  activeTabId: string;
  canvasSize: CanvasSize;
  floating: unknown;
  commitFloating: () => void;
  transformKind: string | null;
  dismissTransform: () => void;
  resizeCanvas: (width: number, height: number, offsetX: number, offsetY: number) => void;
}

export interface CanvasResizeSession {
  /** The draft while it counts: its tab is active and the canvas still has the size it began with. */
  resizeDraft: CanvasResizeDraft | null;
  beginCanvasResize: () => void;
  updateCanvasResizeDraft: (patch: Partial<CanvasResizeDraft>) => void;
  applyCanvasResize: () => void;
  cancelCanvasResize: () => void;
}

interface StoredDraft extends CanvasResizeDraft {
  tab: string;
  docW: number;
  docH: number;
}

/** The drag-to-resize canvas session: the stage's handles shape the new rectangle, Apply resizes once. */
export function useCanvasResizeSession(inputs: CanvasResizeInputs): CanvasResizeSession {
  const { activeTabId, canvasSize, floating, commitFloating, transformKind, dismissTransform, resizeCanvas } = inputs;
  const [stored, setStored] = useState<StoredDraft | null>(null);
  // A draft of another tab or of an older canvas size is ignored, not cleared.
  const counts =
    stored !== null && stored.tab === activeTabId && stored.docW === canvasSize.width && stored.docH === canvasSize.height;
  const resizeDraft = useMemo(
    () => (counts && stored ? { x0: stored.x0, y0: stored.y0, x1: stored.x1, y1: stored.y1 } : null),
    [counts, stored],
  );

  const beginCanvasResize = useCallback(() => {
    if (floating) commitFloating();
    if (transformKind !== null) dismissTransform();
    const { width, height } = canvasSize;
    setStored({ tab: activeTabId, docW: width, docH: height, x0: 0, y0: 0, x1: width, y1: height });
  }, [floating, commitFloating, transformKind, dismissTransform, canvasSize, activeTabId]);

  const updateCanvasResizeDraft = useCallback((patch: Partial<CanvasResizeDraft>) => {
    setStored((draft) => draft && { ...draft, ...patch });
  }, []);

  const cancelCanvasResize = useCallback(() => setStored(null), []);

  const applyCanvasResize = useCallback(() => {
    if (!resizeDraft) return;
    setStored(null);
    const { x0, y0, x1, y1 } = resizeDraft;
    resizeCanvas(x1 - x0, y1 - y0, -x0, -y0);
  }, [resizeDraft, resizeCanvas]);

  useConfirmKeys(resizeDraft !== null, applyCanvasResize, cancelCanvasResize);
  return { resizeDraft, beginCanvasResize, updateCanvasResizeDraft, applyCanvasResize, cancelCanvasResize };
}
