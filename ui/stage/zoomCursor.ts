import { imageCursor } from './imageCursor';

const magnifier = '<circle cx="11" cy="11" r="8"/><path d="m21 21-4.34-4.34"/><path d="M8 11h6"/>';

const zoomIn = imageCursor({
  shapes: `${magnifier}<path d="M11 8v6"/>`,
  haloWidth: 3.5,
  lineWidth: 2,
  roundJoins: true,
  hotspot: { x: 11, y: 11 },
  fallback: 'zoom-in',
});

const zoomOut = imageCursor({
  shapes: magnifier,
  haloWidth: 3.5,
  lineWidth: 2,
  roundJoins: true,
  hotspot: { x: 11, y: 11 },
  fallback: 'zoom-out',
});

/** The magnifier cursor of the zoom tool and the loupe: with a plus to zoom in, a minus to zoom out. */
export function zoomCursor(direction: 'in' | 'out'): string {
  return direction === 'in' ? zoomIn : zoomOut;
}
