import { useCallback, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent, type RefObject } from 'react';
import {
  loupeScrubSize,
  marqueeBetween,
  navDragThreshold,
  navigationMode,
  type NavMarquee,
  type NavMode,
} from './stageNavigation';

export interface StageNavigationOptions {
  spaceZoom: boolean;
  spacePan: boolean;
  currentTool: string;
  pixelSize: number;
  scrollHostRef: RefObject<HTMLElement | null>;
  /** Sets the pixel size, keeping the document point under the anchor (client coordinates) in place. */
  onZoomScrub?: (anchorX: number, anchorY: number, pixelSize: number) => void;
  /** Zooms so that the rectangle between two client points fills the view. */
  onZoomMarquee?: (x0: number, y0: number, x1: number, y1: number) => void;
  /** One zoom step in or out at a client point. */
  onZoomStep?: (clientX: number, clientY: number, zoomOut: boolean) => void;
}

export interface StageNavigation {
  navMode: NavMode;
  /** Alt is held: the zoom cursor and a click zoom out. */
  navAlt: boolean;
  navPanning: boolean;
  navMarquee: NavMarquee | null;
  cancelNavDrag: () => void;
  handleNavPointerDown: (event: ReactPointerEvent<HTMLElement>) => void;
  handleNavPointerMove: (event: ReactPointerEvent<HTMLElement>) => void;
  handleNavPointerUp: (event: ReactPointerEvent<HTMLElement>) => void;
}

interface NavDrag {
  pointerId: number;
  startX: number;
  startY: number;
  scrollLeft: number;
  scrollTop: number;
  pixelSize: number;
  marquee: boolean;
  scrub: boolean;
}

/**
 * Panning and zooming the stage while a navigation mode is on: the hand (or Space) drags the view,
 * the zoom tool steps at a click (Alt zooms out) or zooms to a dragged marquee, and the loupe
 * (Space with Ctrl or Alt) steps at a click or scrubs the zoom with a drag. A right press or
 * Escape cancels a drag.
 */
export function useStageNavigation(options: StageNavigationOptions): StageNavigation {
  const { spaceZoom, spacePan, currentTool, scrollHostRef } = options;
  const navMode = navigationMode(spaceZoom, spacePan, currentTool);
  const zooming = navMode === 'zoom' || navMode === 'loupe';
  const [altHeld, setAltHeld] = useState(false);
  const [navPanning, setNavPanning] = useState(false);
  const [navMarquee, setNavMarquee] = useState<NavMarquee | null>(null);
  const drag = useRef<NavDrag | null>(null);
  const latest = useRef(options);
  useEffect(() => {
    latest.current = options;
  });

  // Leaving or changing the mode ends what it had started, and forgets Alt.
  const [modeShown, setModeShown] = useState<NavMode>(navMode);
  if (modeShown !== navMode) {
    setModeShown(navMode);
    setNavPanning(false);
    setNavMarquee(null);
    setAltHeld(false);
  }
  useEffect(() => {
    drag.current = null;
  }, [navMode]);

  const cancelNavDrag = useCallback(() => {
    drag.current = null;
    setNavPanning(false);
    setNavMarquee(null);
  }, []);

  // Alt changes the zoom direction the moment it is pressed, before the pointer moves.
  useEffect(() => {
    if (!zooming) return;
    const follow = (event: KeyboardEvent) => {
      if (event.key === 'Alt') setAltHeld(event.type === 'keydown');
    };
    const cancelOnEscape = (event: KeyboardEvent) => {
      if (event.key !== 'Escape' || !drag.current) return;
      event.preventDefault();
      event.stopPropagation();
      cancelNavDrag();
    };
    window.addEventListener('keydown', follow);
    window.addEventListener('keyup', follow);
    window.addEventListener('keydown', cancelOnEscape, true);
    return () => {
      window.removeEventListener('keydown', follow);
      window.removeEventListener('keyup', follow);
      window.removeEventListener('keydown', cancelOnEscape, true);
    };
  }, [zooming, cancelNavDrag]);

  const handleNavPointerDown = useCallback(
    (event: ReactPointerEvent<HTMLElement>) => {
      event.preventDefault();
      if (event.button === 2) {
        cancelNavDrag();
        return;
      }
      if (event.button !== 0 || navMode === null) return;
      const host = scrollHostRef.current;
      drag.current = {
        pointerId: event.pointerId,
        startX: event.clientX,
        startY: event.clientY,
        scrollLeft: host?.scrollLeft ?? 0,
        scrollTop: host?.scrollTop ?? 0,
        pixelSize: latest.current.pixelSize,
        marquee: false,
        scrub: false,
      };
      setNavPanning(navMode === 'pan');
      event.currentTarget.setPointerCapture(event.pointerId);
    },
    [navMode, scrollHostRef, cancelNavDrag],
  );

  const handleNavPointerMove = useCallback(
    (event: ReactPointerEvent<HTMLElement>) => {
      setAltHeld(event.altKey);
      const current = drag.current;
      if (!current || event.pointerId !== current.pointerId) return;
      // A second button pressed during a drag arrives as a move, not a press: the right one cancels.
      if (event.button === 2) {
        cancelNavDrag();
        return;
      }
      const dx = event.clientX - current.startX;
      const dy = event.clientY - current.startY;
      const moved = Math.hypot(dx, dy) > navDragThreshold;
      if (navMode === 'pan') {
        const host = scrollHostRef.current;
        if (host) {
          host.scrollLeft = current.scrollLeft - dx;
          host.scrollTop = current.scrollTop - dy;
        }
      } else if (navMode === 'loupe') {
        if (moved) current.scrub = true;
        if (current.scrub) {
          latest.current.onZoomScrub?.(current.startX, current.startY, loupeScrubSize(current.pixelSize, dx, dy));
        }
      } else if (navMode === 'zoom') {
        if (moved) current.marquee = true;
        if (current.marquee) {
          const box = event.currentTarget.getBoundingClientRect();
          setNavMarquee(
            marqueeBetween(current.startX - box.left, current.startY - box.top, event.clientX - box.left, event.clientY - box.top),
          );
        }
      }
    },
    [navMode, scrollHostRef, cancelNavDrag],
  );

  const handleNavPointerUp = useCallback(
    (event: ReactPointerEvent<HTMLElement>) => {
      const current = drag.current;
      if (!current || event.pointerId !== current.pointerId) return;
      if (event.type === 'pointercancel') {
        cancelNavDrag();
        return;
      }
      if (event.button !== 0) return;
      cancelNavDrag();
      if (navMode !== 'zoom' && navMode !== 'loupe') return;
      if (current.scrub) return;
      if (current.marquee) latest.current.onZoomMarquee?.(current.startX, current.startY, event.clientX, event.clientY);
      else latest.current.onZoomStep?.(event.clientX, event.clientY, event.altKey);
    },
    [navMode, cancelNavDrag],
  );

  return {
    navMode,
    navAlt: zooming && altHeld,
    navPanning,
    navMarquee,
    cancelNavDrag,
    handleNavPointerDown,
    handleNavPointerMove,
    handleNavPointerUp,
  };
}
