import { useEffect, useLayoutEffect, useRef, useState, type MouseEvent as ReactMouseEvent, type RefObject } from 'react';
import type { CanvasStageCallbacks } from './canvasStageProps';
import { canvasCursor } from './canvasCursor';
import { contentBoxOrigin } from './contentBoxOrigin';
import { pointerCell } from './pointerCell';
import { eventModifiers } from './pointerModifiers';
import type { StagePointerInput, StagePointerView } from './pointerMachines/pointerMachine';
import { StagePointer } from './stagePointer';
import { idleDrafts, type StageDrafts } from './toolDrafts';

/** The mouse handlers the canvas element takes. */
export interface CanvasMouseHandlers {
  onMouseDown: (event: ReactMouseEvent<HTMLElement>) => void;
  onMouseMove: (event: ReactMouseEvent<HTMLElement>) => void;
  onMouseUp: (event: ReactMouseEvent<HTMLElement>) => void;
  onMouseLeave: () => void;
  onDoubleClick: (event: ReactMouseEvent<HTMLElement>) => void;
}

export interface StagePointerHandle {
  drafts: StageDrafts;
  pointer: StagePointer;
  handlers: CanvasMouseHandlers;
}

/** The latest view and callbacks, which the pointer reads when an event comes. */
class LatestInputs {
  constructor(public current: { view: StagePointerView; callbacks: CanvasStageCallbacks }) {}

  update(inputs: { view: StagePointerView; callbacks: CanvasStageCallbacks }): void {
    this.current = inputs;
  }
}

type MouseLike = Pick<MouseEvent, 'clientX' | 'clientY' | 'button' | 'shiftKey' | 'altKey' | 'metaKey' | 'ctrlKey'>;

/**
 * Pointer dispatch on the canvas element: the canvas's own mouse events, and while drafts and drags
 * are under way the whole window's mouse and keys (keys in the capture phase, so that a key a
 * draft takes never reaches the global shortcuts). The drafts come back as state for the painter;
 * the cursor is written straight onto the canvas, so a mouse move re-renders nothing.
 */
export function useStagePointer(
  sheetRef: RefObject<HTMLElement | null>,
  view: StagePointerView,
  callbacks: CanvasStageCallbacks,
): StagePointerHandle {
  const [latest] = useState(() => new LatestInputs({ view, callbacks }));
  useLayoutEffect(() => latest.update({ view, callbacks }));
  const [drafts, setDrafts] = useState<StageDrafts>(idleDrafts);
  const [pointer] = useState(() => new StagePointer(() => latest.current, setDrafts));

  const toInput = (event: MouseLike): StagePointerInput | null => {
    const sheet = sheetRef.current;
    if (!sheet) return null;
    const { width, height, pixelSize } = latest.current.view;
    const origin = contentBoxOrigin(sheet);
    const cell = pointerCell(event.clientX, event.clientY, origin, pixelSize);
    const clamp = (value: number, limit: number) => Math.min(limit, Math.max(0, value));
    return {
      cell: { x: cell.x, y: cell.y },
      canvas: { x: clamp(event.clientX - origin.x, width * pixelSize), y: clamp(event.clientY - origin.y, height * pixelSize) },
      client: { x: event.clientX, y: event.clientY },
      button: event.button,
      keys: eventModifiers(event),
    };
  };
  const toInputRef = useRef(toInput);
  useLayoutEffect(() => {
    toInputRef.current = toInput;
  });

  const showCursor = () => {
    const sheet = sheetRef.current;
    if (sheet) sheet.style.cursor = canvasCursor(latest.current.view, pointer.cursorState());
  };
  const showCursorRef = useRef(showCursor);
  useLayoutEffect(() => {
    showCursorRef.current = showCursor;
    pointer.syncView();
    showCursor();
  });

  useEffect(() => {
    const overCanvas = (event: Event) => {
      const sheet = sheetRef.current;
      return sheet !== null && event.target instanceof Node && sheet.contains(event.target);
    };
    const onMove = (event: MouseEvent) => {
      const input = toInputRef.current(event);
      if (input) pointer.windowMove(input, overCanvas(event));
    };
    const onUp = (event: MouseEvent) => {
      const input = toInputRef.current(event);
      if (input) pointer.windowUp(input, overCanvas(event));
      showCursorRef.current();
    };
    const onDown = (event: MouseEvent) => {
      const input = toInputRef.current(event);
      const shielded = event.target instanceof Element && event.target.closest('[data-commit-shield]') !== null;
      if (input) pointer.windowDown(input, shielded);
    };
    const onKey = (event: KeyboardEvent) => {
      const taken = pointer.key(event.key, event.type === 'keydown', eventModifiers(event));
      if (taken) {
        event.preventDefault();
        event.stopPropagation();
      }
      showCursorRef.current();
    };
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    window.addEventListener('mousedown', onDown, true);
    window.addEventListener('keydown', onKey, true);
    window.addEventListener('keyup', onKey, true);
    return () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
      window.removeEventListener('mousedown', onDown, true);
      window.removeEventListener('keydown', onKey, true);
      window.removeEventListener('keyup', onKey, true);
    };
  }, [pointer, sheetRef]);

  const handlers: CanvasMouseHandlers = {
    onMouseDown: (event) => {
      const input = toInput(event.nativeEvent);
      if (!input) return;
      // Text selection and focus changes have no place on the canvas.
      if (event.button === 0) event.preventDefault();
      pointer.press(input);
      showCursor();
    },
    onMouseMove: (event) => {
      const input = toInput(event.nativeEvent);
      if (!input) return;
      pointer.move(input);
      showCursor();
    },
    onMouseUp: (event) => {
      const input = toInput(event.nativeEvent);
      if (input) pointer.release(input);
    },
    onMouseLeave: () => pointer.leave(),
    onDoubleClick: (event) => {
      const input = toInput(event.nativeEvent);
      if (input) pointer.doubleClick(input);
    },
  };
  return { drafts, pointer, handlers };
}
