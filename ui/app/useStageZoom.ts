import { useCallback, useLayoutEffect, useRef, type RefObject } from 'react';
import type { Point } from '../core/document/point';
import { fitZoom, maxPixelSize, minPixelSize, stepZoom, zoomToRect } from '../editor/zoomSteps';
import { stageDocumentOrigin } from '../stage/stageDocumentOrigin';
import type { ScrollRequest } from './useAppView';

export interface StageZoomOptions {
  pixelSize: number;
  setPixelSize: (pixelSize: number) => void;
  scrollHostRef: RefObject<HTMLElement | null>;
  scrollRequestRef: RefObject<ScrollRequest | null>;
  /** Setting `zoom.center`: zoom at the pointer, or at the middle of the view. */
  zoomCenter: 'cursor' | 'view';
}

export interface StageZoom {
  /** Sets the pixel size, keeping the document point under the pointer (or the view's middle) where it is. */
  zoomTo: (pixelSize: number, clientX?: number, clientY?: number, center?: 'cursor' | 'view') => void;
  /** One zoom step in or out at a client point (the zoom tool, a loupe click). */
  zoomStepAt: (clientX: number, clientY: number, zoomOut: boolean) => void;
  /** A loupe drag's pixel size, around the point it started at. */
  zoomScrubAt: (anchorX: number, anchorY: number, pixelSize: number) => void;
  /** Zooms so that the rectangle between two client points fills the view, centred. */
  zoomToMarquee: (x0: number, y0: number, x1: number, y1: number) => void;
  /** The zoom keys and menu rows: two sizes in or out, the scroll left where it is. */
  zoomBy: (delta: number) => void;
  /** The largest size at which the whole document fits the stage, centred. */
  zoomFit: (documentWidth: number, documentHeight: number) => void;
}

/** The room fitting leaves around the document. */
const fitMargin = 80;

/** A point on the screen and the document point (in cells, fractional) that must end up under it. */
interface ZoomAnchor {
  screen: Point;
  document: Point;
}

/**
 * The root's zoom of the stage. A zoom records which document point lies under its anchor; once
 * the stage has been laid out at the new size, the scroll area is moved so that the point is under
 * the anchor again. Positions are read from the stage itself, so they hold whatever margin or
 * centring the stage is laid out with.
 */
export function useStageZoom(options: StageZoomOptions): StageZoom {
  const { pixelSize, setPixelSize, scrollHostRef, scrollRequestRef, zoomCenter } = options;
  const anchor = useRef<ZoomAnchor | null>(null);
  const latest = useRef({ pixelSize, zoomCenter });
  useLayoutEffect(() => {
    latest.current = { pixelSize, zoomCenter };
  });

  const viewMiddle = useCallback((host: HTMLElement): Point => {
    const box = host.getBoundingClientRect();
    return { x: box.left + host.clientLeft + host.clientWidth / 2, y: box.top + host.clientTop + host.clientHeight / 2 };
  }, []);

  const zoomTo = useCallback(
    (size: number, clientX?: number, clientY?: number, center?: 'cursor' | 'view') => {
      const current = latest.current.pixelSize;
      const host = scrollHostRef.current;
      const origin = host ? stageDocumentOrigin(host) : null;
      if (size !== current && host && origin) {
        const atPointer = (center ?? latest.current.zoomCenter) === 'cursor' && clientX !== undefined && clientY !== undefined;
        const screen = atPointer ? { x: clientX, y: clientY } : viewMiddle(host);
        anchor.current = {
          screen,
          document: { x: (screen.x - origin.x) / current, y: (screen.y - origin.y) / current },
        };
      }
      setPixelSize(size);
    },
    [scrollHostRef, setPixelSize, viewMiddle],
  );

  const zoomStepAt = useCallback(
    (clientX: number, clientY: number, zoomOut: boolean) =>
      zoomTo(stepZoom(latest.current.pixelSize, zoomOut ? -1 : 1), clientX, clientY, 'cursor'),
    [zoomTo],
  );

  const zoomScrubAt = useCallback(
    (anchorX: number, anchorY: number, size: number) => zoomTo(size, anchorX, anchorY, 'cursor'),
    [zoomTo],
  );

  const zoomToMarquee = useCallback(
    (x0: number, y0: number, x1: number, y1: number) => {
      const host = scrollHostRef.current;
      const origin = host ? stageDocumentOrigin(host) : null;
      if (!host || !origin) return;
      const current = latest.current.pixelSize;
      const toDocument = (x: number, y: number) => ({ x: (x - origin.x) / current, y: (y - origin.y) / current });
      const from = toDocument(x0, y0);
      const to = toDocument(x1, y1);
      const target = zoomToRect(host.clientWidth, host.clientHeight, from.x, from.y, to.x, to.y);
      const middle = viewMiddle(host);
      const centre = { x: target.centerX, y: target.centerY };
      if (target.pixelSize === current) {
        host.scrollLeft += origin.x + centre.x * current - middle.x;
        host.scrollTop += origin.y + centre.y * current - middle.y;
        return;
      }
      anchor.current = { screen: middle, document: centre };
      setPixelSize(target.pixelSize);
    },
    [scrollHostRef, setPixelSize, viewMiddle],
  );

  const zoomBy = useCallback(
    (delta: number) => {
      setPixelSize(Math.min(maxPixelSize, Math.max(minPixelSize, latest.current.pixelSize + delta)));
    },
    [setPixelSize],
  );

  const zoomFit = useCallback(
    (documentWidth: number, documentHeight: number) => {
      const host = scrollHostRef.current;
      if (!host) return;
      const size = fitZoom(host.clientWidth - fitMargin, host.clientHeight - fitMargin, documentWidth, documentHeight);
      if (size === latest.current.pixelSize) {
        host.scrollLeft = (host.scrollWidth - host.clientWidth) / 2;
        host.scrollTop = (host.scrollHeight - host.clientHeight) / 2;
        return;
      }
      scrollRequestRef.current = { position: null };
      setPixelSize(size);
    },
    [scrollHostRef, scrollRequestRef, setPixelSize],
  );

  // After the stage has been laid out at the new size: the anchored point back under its anchor.
  useLayoutEffect(() => {
    const pending = anchor.current;
    const host = scrollHostRef.current;
    anchor.current = null;
    if (!pending || !host) return;
    const origin = stageDocumentOrigin(host);
    if (!origin) return;
    host.scrollLeft += origin.x + pending.document.x * pixelSize - pending.screen.x;
    host.scrollTop += origin.y + pending.document.y * pixelSize - pending.screen.y;
  }, [pixelSize, scrollHostRef]);

  return { zoomTo, zoomStepAt, zoomScrubAt, zoomToMarquee, zoomBy, zoomFit };
}
