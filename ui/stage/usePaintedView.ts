import { useCallback, useEffect, useLayoutEffect, useState, type RefObject } from 'react';
import type { PixelBox } from './cellRegion';
import { contentBoxOrigin } from './contentBoxOrigin';

/** How far past the visible part the stage paints, so that scrolling a little needs no repaint. */
export const paintMargin = 256;

interface PaintedView {
  /** The visible part of the stage grown by the margin, in CSS pixels from the canvas's content-box origin. */
  box: PixelBox;
  /** What the box was measured for: another zoom or document size makes it stale. */
  pixelSize: number;
  width: number;
  height: number;
}

function holds(outer: PixelBox, inner: PixelBox): boolean {
  return (
    inner.left >= outer.left &&
    inner.top >= outer.top &&
    inner.left + inner.width <= outer.left + outer.width &&
    inner.top + inner.height <= outer.top + outer.height
  );
}

/**
 * The part of the stage worth painting, in coordinates of the canvas's content box: what the
 * scroll area shows, plus a margin. It is measured when the zoom or the document size changes, on
 * scrolling, and when the scroll area, its content or the canvas changes size (nothing else moves
 * the canvas within the scroll area), and replaced only when the visible part leaves it, so the stage repaints
 * for scrolling only every few hundred pixels. It is not measured after every render: reading the
 * boxes then would lay out the whole window each time the editor's state changes.
 */
export function usePaintedView(
  scrollRef: RefObject<HTMLElement | null>,
  sheetRef: RefObject<HTMLElement | null>,
  pixelSize: number,
  width: number,
  height: number,
): PixelBox | null {
  const [view, setView] = useState<PaintedView | null>(null);

  const measure = useCallback(() => {
    const scroll = scrollRef.current;
    const sheet = sheetRef.current;
    if (!scroll || !sheet) return;
    const origin = contentBoxOrigin(sheet);
    const frame = scroll.getBoundingClientRect();
    const visible: PixelBox = {
      left: frame.left + scroll.clientLeft - origin.x,
      top: frame.top + scroll.clientTop - origin.y,
      width: scroll.clientWidth,
      height: scroll.clientHeight,
    };
    setView((current) => {
      if (
        current &&
        current.pixelSize === pixelSize &&
        current.width === width &&
        current.height === height &&
        holds(current.box, visible)
      ) {
        return current;
      }
      const box = {
        left: visible.left - paintMargin,
        top: visible.top - paintMargin,
        width: visible.width + 2 * paintMargin,
        height: visible.height + 2 * paintMargin,
      };
      return { box, pixelSize, width, height };
    });
  }, [scrollRef, sheetRef, pixelSize, width, height]);

  useLayoutEffect(measure, [measure]);

  useEffect(() => {
    const scroll = scrollRef.current;
    if (!scroll) return;
    scroll.addEventListener('scroll', measure, { passive: true });
    const resizes = new ResizeObserver(measure);
    resizes.observe(scroll);
    // The canvas moves within the scroll area when the content around it changes size (its margin,
    // the canvas itself).
    if (scroll.firstElementChild) resizes.observe(scroll.firstElementChild);
    if (sheetRef.current) resizes.observe(sheetRef.current);
    return () => {
      scroll.removeEventListener('scroll', measure);
      resizes.disconnect();
    };
  }, [scrollRef, sheetRef, measure]);

  return view && view.pixelSize === pixelSize && view.width === width && view.height === height ? view.box : null;
}
