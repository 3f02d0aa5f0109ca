import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import type { PaletteCell } from '../core/document/palette';

/** Where a dragged slot would land: a grid cell or the tray. */
export type PaletteDropTarget = { kind: 'cell'; cell: PaletteCell } | { kind: 'tray' };

export interface PaletteDrag {
  pressed: number;
  /** The slots that move with the pressed one, itself included. */
  moving: readonly number[];
  target: PaletteDropTarget | null;
  at: { x: number; y: number };
  /** The pointer has moved at least 4 px: the ghost, dimming and highlights show. */
  real: boolean;
}

/** The cell or tray under a window point, read from the elements' data attributes. */
function dropTargetAt(x: number, y: number): PaletteDropTarget | null {
  const element = document.elementFromPoint(x, y);
  const cell = element?.closest<HTMLElement>('[data-palette-cell]');
  if (cell) {
    const [cx, cy] = (cell.dataset.paletteCell ?? '').split(',').map(Number);
    return { kind: 'cell', cell: { x: cx, y: cy } };
  }
  return element?.closest('[data-palette-tray]') ? { kind: 'tray' } : null;
}

/**
 * Dragging palette slots onto grid cells or the tray. A press starts a drag
 * record; the release hands it with its target to `onDrop` whether or not the
 * pointer moved far enough to show the drag.
 */
export function usePaletteDrag(onDrop: (drag: PaletteDrag, target: PaletteDropTarget | null) => void) {
  const [drag, setDrag] = useState<PaletteDrag | null>(null);
  const latestDrop = useRef(onDrop);
  useEffect(() => {
    latestDrop.current = onDrop;
  });
  const stop = useRef<(() => void) | null>(null);
  useEffect(() => () => stop.current?.(), []);

  const begin = (event: ReactPointerEvent, pressed: number, moving: readonly number[]) => {
    if (event.button !== 0 || event.shiftKey || event.metaKey || event.ctrlKey) return;
    stop.current?.();
    const start = { x: event.clientX, y: event.clientY };
    let record: PaletteDrag = { pressed, moving, target: null, at: start, real: false };
    setDrag(record);
    const move = (moved: PointerEvent) => {
      const at = { x: moved.clientX, y: moved.clientY };
      const real = record.real || Math.abs(at.x - start.x) + Math.abs(at.y - start.y) >= 4;
      record = { ...record, at, real, target: dropTargetAt(at.x, at.y) };
      setDrag(record);
    };
    const up = (released: PointerEvent) => {
      end();
      latestDrop.current(record, dropTargetAt(released.clientX, released.clientY));
    };
    const end = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', up);
      window.removeEventListener('pointercancel', end);
      stop.current = null;
      setDrag(null);
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up);
    window.addEventListener('pointercancel', end);
    stop.current = end;
  };

  return { drag, begin };
}
