import { useCallback, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { dropZone, type DropZone } from './layerDrop';

/** A row of the layer list being dragged: rows are display-row indices. */
export interface LayerDrag {
  layerId: string;
  fromRow: number;
  overRow: number;
  zone: DropZone;
}

/** The whole window's cursor while layers are dragged: moving, or copying while Alt is held. */
function showDragCursor(mode: 'move' | 'copy' | null): void {
  if (mode) document.documentElement.dataset.layerDrag = mode;
  else delete document.documentElement.dataset.layerDrag;
}

export interface LayerRowDrag {
  drag: LayerDrag | null;
  /** A primary press on a row starts a drag at once: there is no movement threshold. */
  pressRow: (layerId: string, row: number, event: ReactPointerEvent<HTMLElement>) => void;
  /** The pointer entered a row: it becomes the drop target. */
  enterRow: (row: number) => void;
  /** The pointer moved over a row: the zone follows its height within the row. */
  moveOverRow: (row: number, isGroup: boolean, event: ReactPointerEvent<HTMLElement>) => void;
}

/**
 * Dragging rows of the layer list, window-wide: a press on a row starts it,
 * the rows the pointer enters become the target, and a release anywhere
 * drops on the last one entered; Alt held at release asks for a copy.
 */
export function useLayerRowDrag(onDrop: (drag: LayerDrag, copy: boolean) => void): LayerRowDrag {
  const [drag, setDrag] = useState<LayerDrag | null>(null);
  const current = useRef<LayerDrag | null>(null);
  const latestDrop = useRef(onDrop);
  useEffect(() => {
    latestDrop.current = onDrop;
  });

  const update = useCallback((next: LayerDrag | null) => {
    current.current = next;
    setDrag(next);
  }, []);

  const dragging = drag !== null;
  useEffect(() => {
    if (!dragging) return;
    showDragCursor('move');
    const keys = (event: KeyboardEvent) => showDragCursor(event.altKey ? 'copy' : 'move');
    const release = (event: PointerEvent) => {
      const ended = current.current;
      update(null);
      if (ended) latestDrop.current(ended, event.altKey);
    };
    window.addEventListener('keydown', keys);
    window.addEventListener('keyup', keys);
    window.addEventListener('pointerup', release);
    return () => {
      showDragCursor(null);
      window.removeEventListener('keydown', keys);
      window.removeEventListener('keyup', keys);
      window.removeEventListener('pointerup', release);
    };
  }, [dragging, update]);

  const pressRow = useCallback(
    (layerId: string, row: number, event: ReactPointerEvent<HTMLElement>) => {
      // The press keeps its default: a name being edited in another row loses the focus and is kept.
      if (event.button !== 0) return;
      update({ layerId, fromRow: row, overRow: row, zone: 'above' });
    },
    [update],
  );

  const enterRow = useCallback(
    (row: number) => {
      const now = current.current;
      if (now && now.overRow !== row) update({ ...now, overRow: row });
    },
    [update],
  );

  const moveOverRow = useCallback(
    (row: number, isGroup: boolean, event: ReactPointerEvent<HTMLElement>) => {
      const now = current.current;
      if (!now) return;
      const box = event.currentTarget.getBoundingClientRect();
      const zone = dropZone((event.clientY - box.top) / box.height, isGroup);
      if (now.zone !== zone || now.overRow !== row) update({ ...now, overRow: row, zone });
    },
    [update],
  );

  return { drag, pressRow, enterRow, moveOverRow };
}
