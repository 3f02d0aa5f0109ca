import { useEffect, useRef, useState, type PointerEvent } from 'react';
import type { TagRow } from '../editor/editorSnapshot';
import { frameBoundaries, gapMovesFrames, nearestFrameGap } from './frameGaps';
import type { GridLocator } from './gridLocator';
import { setPageCursor } from './pageCursor';
import type { FrameMoveReport } from './timelinePanelProps';
import type { TimelineModel } from './timelineModel';
import { dragThreshold } from './timelineGeometry';

/** Frames picked up by their header cells. */
interface FrameDrag {
  from: number;
  to: number;
  press: number;
  startX: number;
  active: boolean;
  copy: boolean;
  gap: number | null;
}

export interface FrameDragInputs {
  model: TimelineModel;
  tags: readonly TagRow[];
  activeFrameId: string;
  loop: { from: number; to: number } | null;
  frameOrderTargetId: string | null;
  locate(): GridLocator;
  onSelectFrame(frameId: string): void;
  onSetLoopRange(fromFrameId: string, toFrameId: string): void;
  onMoveFrames(frameIds: readonly string[], gap: number): void;
  onCopyFrames(frameIds: readonly string[], gap: number): void;
  onFrameMoveChange(report: FrameMoveReport | null): void;
}

/**
 * The frame header's presses: a Shift-press sets the loop from the active frame, a drag over
 * other headers draws a loop range, and a press on the active frame or inside the loop picks the
 * frames up to move them to another gap (Alt copies).
 */
export function useFrameDrags(inputs: FrameDragInputs) {
  const latest = useRef(inputs);
  useEffect(() => {
    latest.current = inputs;
  });
  const [headerDrag, setHeaderDrag] = useState<{ a: number; b: number } | null>(null);
  const [frameDrag, setFrameDrag] = useState<FrameDrag | null>(null);
  const dragRef = useRef<FrameDrag | null>(null);
  const headerRef = useRef<{ a: number; b: number } | null>(null);
  const updateDrag = (next: FrameDrag | null) => {
    dragRef.current = next;
    setFrameDrag(next);
  };
  const updateHeader = (next: { a: number; b: number } | null) => {
    headerRef.current = next;
    setHeaderDrag(next);
  };

  const gapAt = (drag: FrameDrag, clientX: number) => {
    const { model, tags, locate } = latest.current;
    return nearestFrameGap(frameBoundaries(model.columns, model.frameCount), tags, drag.from, drag.to, locate().gridX(clientX));
  };

  const active = frameDrag !== null || headerDrag !== null;
  useEffect(() => {
    if (!active) return;
    /** A header drag reaches the frame whose column lies under the pointer, however few moves took it there. */
    const followHeader = (clientX: number) => {
      const header = headerRef.current;
      const fi = header && latest.current.locate().frameAt(clientX);
      if (header && fi !== null && header.b !== fi) updateHeader({ ...header, b: fi });
    };
    const onMove = (event: globalThis.PointerEvent) => {
      followHeader(event.clientX);
      const drag = dragRef.current;
      if (!drag) return;
      const moved = drag.active || Math.abs(event.clientX - drag.startX) > dragThreshold;
      updateDrag({ ...drag, active: moved, copy: event.altKey, gap: moved ? gapAt(drag, event.clientX) : drag.gap });
    };
    const onUp = (event: globalThis.PointerEvent) => {
      const { model, onSelectFrame, onSetLoopRange, onMoveFrames, onCopyFrames } = latest.current;
      followHeader(event.clientX);
      const header = headerRef.current;
      if (header) {
        updateHeader(null);
        if (header.a === header.b) onSelectFrame(model.frameIds[header.a]);
        else onSetLoopRange(model.frameIds[Math.min(header.a, header.b)], model.frameIds[Math.max(header.a, header.b)]);
        return;
      }
      const drag = dragRef.current;
      updateDrag(null);
      if (!drag) return;
      if (!drag.active) {
        onSelectFrame(model.frameIds[drag.press]);
        return;
      }
      const gap = gapAt(drag, event.clientX) ?? drag.gap;
      if (gap === null) return;
      const frameIds = model.frameIds.slice(drag.from, drag.to + 1);
      if (event.altKey) onCopyFrames(frameIds, gap);
      else if (gapMovesFrames(drag.from, drag.to, gap)) onMoveFrames(frameIds, gap);
    };
    window.addEventListener('pointermove', onMove);
    window.addEventListener('pointerup', onUp);
    return () => {
      window.removeEventListener('pointermove', onMove);
      window.removeEventListener('pointerup', onUp);
    };
  }, [active]);

  const dragActive = frameDrag?.active ?? false;
  const copying = frameDrag?.copy ?? false;
  useEffect(() => {
    if (!dragActive) return;
    setPageCursor(copying ? 'copy' : 'grabbing');
    return () => setPageCursor(null);
  }, [dragActive, copying]);
  const gap = frameDrag?.active ? frameDrag.gap : null;
  useEffect(() => {
    const drag = dragRef.current;
    if (gap === null || !drag) {
      latest.current.onFrameMoveChange(null);
      return;
    }
    latest.current.onFrameMoveChange({ gap, count: drag.to - drag.from + 1, copy: drag.copy, from: drag.from, total: latest.current.model.frameCount });
  }, [gap, copying]);

  const onHeadPointerDown = (event: PointerEvent, fi: number) => {
    if (event.button !== 0) return;
    const { model, activeFrameId, loop, frameOrderTargetId, onSetLoopRange } = latest.current;
    const activeFi = model.frameIds.indexOf(activeFrameId);
    if (event.shiftKey) {
      if (fi !== activeFi && activeFi >= 0) onSetLoopRange(model.frameIds[Math.min(fi, activeFi)], model.frameIds[Math.max(fi, activeFi)]);
      return;
    }
    const inLoop = loop !== null && fi >= loop.from && fi <= loop.to;
    if (frameOrderTargetId === null && (inLoop || fi === activeFi)) {
      const [from, to] = inLoop && loop ? [loop.from, loop.to] : [fi, fi];
      updateDrag({ from, to, press: fi, startX: event.clientX, active: false, copy: event.altKey, gap: null });
      return;
    }
    updateHeader({ a: fi, b: fi });
  };

  const onHeadEnter = (fi: number) => {
    const header = headerRef.current;
    if (header && header.b !== fi) updateHeader({ ...header, b: fi });
  };

  /** After an autoscroll step: the gap follows the pointer that stood still. */
  const followPointer = (clientX: number) => {
    const drag = dragRef.current;
    if (drag?.active) updateDrag({ ...drag, gap: gapAt(drag, clientX) });
  };

  return {
    /** The loop range a header drag of more than one frame is drawing. */
    drawnLoop: headerDrag && headerDrag.a !== headerDrag.b ? { from: Math.min(headerDrag.a, headerDrag.b), to: Math.max(headerDrag.a, headerDrag.b) } : null,
    frameDrag,
    onHeadPointerDown,
    onHeadEnter,
    followPointer,
  };
}
