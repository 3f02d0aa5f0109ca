import { useEffect, useRef, useState } from 'react';
import type { GridLocator } from './gridLocator';
import type { TimelineModel } from './timelineModel';

/** A part placement's band being moved or stretched. */
export interface PartBandDrag {
  layerId: string;
  edge: 'move' | 'from' | 'to';
  from: number;
  to: number;
  grab: number;
  from0: number;
  to0: number;
  /** A move has left the pressed frame. */
  started: boolean;
}

/** The band after the pointer reached frame `column`. */
export function draggedPartRange(drag: PartBandDrag, column: number, frameCount: number): PartBandDrag {
  if (drag.edge === 'from') return { ...drag, from: Math.min(column, drag.to) };
  if (drag.edge === 'to') return { ...drag, to: Math.max(column, drag.from) };
  if (!drag.started && column === drag.grab) return drag;
  const length = drag.to0 - drag.from0;
  const from = Math.min(Math.max(drag.from0 + column - drag.grab, 0), Math.max(0, frameCount - 1 - length));
  return { ...drag, from, to: from + length, started: true };
}

export interface PartBandInputs {
  model: TimelineModel;
  locate(): GridLocator;
  /** Called once when a move starts, so no cel drag or range is left over. */
  onMoveStart(): void;
  onSetPlacementRange?(layerId: string, fromFrameId: string, toFrameId: string): void;
}

/**
 * Moving a part placement by the picture at its band's anchor, or changing its first or last
 * frame by the grips at its ends; the placement changes once, on release.
 */
export function usePartBandDrag(inputs: PartBandInputs) {
  const latest = useRef(inputs);
  useEffect(() => {
    latest.current = inputs;
  });
  const [drag, setDrag] = useState<PartBandDrag | null>(null);
  const dragRef = useRef<PartBandDrag | null>(null);
  const update = (next: PartBandDrag | null) => {
    dragRef.current = next;
    setDrag(next);
  };
  const dragging = drag !== null;
  useEffect(() => {
    if (!dragging) return;
    const onMove = (event: PointerEvent) => {
      const current = dragRef.current;
      const column = latest.current.locate().frameAt(event.clientX);
      if (!current || column === null) return;
      const next = draggedPartRange(current, column, latest.current.model.frameCount);
      if (next === current) return;
      if (next.started && !current.started) latest.current.onMoveStart();
      update(next);
    };
    const onUp = () => {
      const current = dragRef.current;
      update(null);
      const { model, onSetPlacementRange } = latest.current;
      const placement = current ? model.layer(current.layerId)?.placement : undefined;
      if (!current || !placement || !onSetPlacementRange) return;
      if (current.from !== placement.from || current.to !== placement.to) {
        onSetPlacementRange(current.layerId, model.frameIds[current.from], model.frameIds[current.to]);
      }
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    return () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
    };
  }, [dragging]);

  /** A press on a part band's handle or grip of the layer's placement at frame `fi`. */
  const begin = (layerId: string, edge: PartBandDrag['edge'], fi: number) => {
    const placement = latest.current.model.layer(layerId)?.placement;
    if (!placement || placement.from < 0) return;
    update({ layerId, edge, from: placement.from, to: placement.to, grab: fi, from0: placement.from, to0: placement.to, started: false });
  };

  return { partDrag: drag, beginPartDrag: begin };
}
