import { useCallback, useEffect, useLayoutEffect, useRef, type RefObject } from 'react';
import type { Point } from '../core/document/point';
import { stageDocumentOrigin } from '../stage/stageDocumentOrigin';
import type { ScrollRequest } from './useAppView';

/** The room left beside the canvas when it is scrolled as far as it goes. */
const keptInView = 48;
const leastMargin = 40;
/** A resize moves the scroll by itself; the view's middle is not taken from scrolls this soon after one. */
const settleAfterResizeMs = 200;

export interface StageMargin {
  /** CSS pixels of margin around the canvas, across and down. */
  x: number;
  y: number;
}

/** The middle of the scroll area's visible part, on the screen. */
function viewMiddle(host: HTMLElement): Point {
  const frame = host.getBoundingClientRect();
  return { x: frame.left + host.clientLeft + host.clientWidth / 2, y: frame.top + host.clientTop + host.clientHeight / 2 };
}

/** The margin for a stage of this size. */
function marginFor(host: HTMLElement): StageMargin {
  return { x: Math.max(leastMargin, host.clientWidth - keptInView), y: Math.max(leastMargin, host.clientHeight - keptInView) };
}

/**
 * The margin around the canvas and where the stage is scrolled. The margin is almost the size of
 * the stage, so the canvas can be scrolled until only 48 pixels of the stage remain beside it and
 * any document point can be brought under the pointer when zooming. The document point in the
 * middle of the view is followed as the view scrolls; when the stage's size (and so the margin)
 * changes it is put back in the middle. A requested scroll position (a tab's view coming back),
 * or centring, is applied once the stage has its size — a new window starts centred.
 *
 * The margin is written straight onto `padRef`'s element (as `--stage-pad-x` and `--stage-pad-y`)
 * in the same frame the stage changed size: a stage resized by the timeline folding, or by the
 * window, lays out again once and renders nothing.
 */
export function useStageScroll(
  scrollHostRef: RefObject<HTMLElement | null>,
  padRef: RefObject<HTMLElement | null>,
  scrollRequestRef: RefObject<ScrollRequest | null>,
  pixelSize: number,
): void {
  const middle = useRef<Point | null>(null);
  const resizedAt = useRef(-Infinity);
  const measured = useRef(false);
  const latestPixelSize = useRef(pixelSize);
  useLayoutEffect(() => {
    latestPixelSize.current = pixelSize;
  });

  const rememberMiddle = useCallback(() => {
    const host = scrollHostRef.current;
    const origin = host && stageDocumentOrigin(host);
    if (!host || !origin) return;
    const screen = viewMiddle(host);
    const p = latestPixelSize.current;
    middle.current = { x: (screen.x - origin.x) / p, y: (screen.y - origin.y) / p };
  }, [scrollHostRef]);

  // A requested position, once the stage has been measured and laid out with its margin.
  const applyRequest = useCallback(() => {
    const request = scrollRequestRef.current;
    const host = scrollHostRef.current;
    if (!request || !host || !measured.current) return;
    scrollRequestRef.current = null;
    const position = request.position;
    host.scrollLeft = position ? position.left : (host.scrollWidth - host.clientWidth) / 2;
    host.scrollTop = position ? position.top : (host.scrollHeight - host.clientHeight) / 2;
    rememberMiddle();
  }, [scrollHostRef, scrollRequestRef, rememberMiddle]);

  useEffect(() => {
    const host = scrollHostRef.current;
    if (!host) return;
    let applied: StageMargin | null = null;
    const followMiddle = () => {
      if (performance.now() - resizedAt.current >= settleAfterResizeMs) rememberMiddle();
    };
    const observer = new ResizeObserver(() => {
      resizedAt.current = performance.now();
      measured.current = host.clientWidth > 0;
      const margin = marginFor(host);
      const pad = padRef.current;
      if (pad && (applied?.x !== margin.x || applied.y !== margin.y)) {
        applied = margin;
        pad.style.setProperty('--stage-pad-x', `${margin.x}px`);
        pad.style.setProperty('--stage-pad-y', `${margin.y}px`);
        // A new margin moves the canvas: the point that was in the middle of the view goes back there.
        const point = middle.current;
        const origin = stageDocumentOrigin(host);
        if (point && origin) {
          const screen = viewMiddle(host);
          const p = latestPixelSize.current;
          host.scrollLeft += origin.x + point.x * p - screen.x;
          host.scrollTop += origin.y + point.y * p - screen.y;
        }
      }
      applyRequest();
    });
    observer.observe(host);
    host.addEventListener('scroll', followMiddle, { passive: true });
    return () => {
      observer.disconnect();
      host.removeEventListener('scroll', followMiddle);
    };
  }, [scrollHostRef, padRef, rememberMiddle, applyRequest]);

  // A position requested with a render (another tab's view) is applied after it.
  useLayoutEffect(applyRequest);
}
