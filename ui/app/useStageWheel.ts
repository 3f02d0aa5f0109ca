import { useEffect, useRef, type RefObject } from 'react';
import { maxPixelSize, minPixelSize } from '../editor/zoomSteps';
import type { StageZoom } from './useStageZoom';
import { WheelScroll, wheelZoomSize } from './wheelScroll';

export interface StageWheelInput {
  scrollHostRef: RefObject<HTMLElement | null>;
  pixelSize: number;
  zoomTo: StageZoom['zoomTo'];
  /** Setting `zoom.wheel`: what the wheel does without Ctrl or Cmd. */
  wheel: 'scroll' | 'zoom';
  /** Setting `zoom.center`. */
  zoomCenter: 'cursor' | 'view';
}

/** Safari's pinch gesture events, which carry the pinch's scale. */
type GestureEvent = UIEvent & { scale: number; clientX?: number; clientY?: number };

const clampSize = (size: number) => Math.min(maxPixelSize, Math.max(minPixelSize, size));

/**
 * The wheel and the pinch on the stage. The wheel scrolls in whole pixels, or zooms with Ctrl or
 * Cmd held (always, when the setting says so); zooming keeps a fractional size so that many small
 * wheel steps add up. A pinch scales the size it started at.
 */
export function useStageWheel({ scrollHostRef, pixelSize, zoomTo, wheel, zoomCenter }: StageWheelInput): void {
  const latest = useRef({ pixelSize, zoomTo });
  useEffect(() => {
    latest.current = { pixelSize, zoomTo };
  });

  useEffect(() => {
    const host = scrollHostRef.current;
    if (!host) return;
    const scroll = new WheelScroll();
    let fractional = latest.current.pixelSize;
    let pinchStart = latest.current.pixelSize;

    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      if (!(event.ctrlKey || event.metaKey) && wheel !== 'zoom') {
        const step = scroll.take(event.deltaX, event.deltaY, event.shiftKey);
        host.scrollLeft += step.x;
        host.scrollTop += step.y;
        return;
      }
      const current = latest.current.pixelSize;
      // Another zoom happened since the last wheel step: start from where it left the size.
      if (Math.round(fractional) !== current) fractional = current;
      fractional = wheelZoomSize(fractional, event.deltaY, minPixelSize, maxPixelSize);
      latest.current.zoomTo(clampSize(Math.round(fractional)), event.clientX, event.clientY);
    };
    const onGestureStart = (event: Event) => {
      event.preventDefault();
      pinchStart = latest.current.pixelSize;
    };
    const onGestureChange = (event: Event) => {
      event.preventDefault();
      const gesture = event as GestureEvent;
      latest.current.zoomTo(clampSize(Math.round(pinchStart * gesture.scale)), gesture.clientX, gesture.clientY);
    };
    const onGestureEnd = (event: Event) => event.preventDefault();

    host.addEventListener('wheel', onWheel, { passive: false });
    host.addEventListener('gesturestart', onGestureStart);
    host.addEventListener('gesturechange', onGestureChange);
    host.addEventListener('gestureend', onGestureEnd);
    return () => {
      host.removeEventListener('wheel', onWheel);
      host.removeEventListener('gesturestart', onGestureStart);
      host.removeEventListener('gesturechange', onGestureChange);
      host.removeEventListener('gestureend', onGestureEnd);
    };
  }, [scrollHostRef, wheel, zoomCenter]);
}
