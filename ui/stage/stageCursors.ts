import type { SelectionMode } from '../core/document/selectionSet';
import { imageCursor } from './imageCursor';

/*
 * The cursors the stage draws itself, each made once: the selection crosshair with the combine
 * mode's sign, the pipette, and the eraser's dot.
 */

const crosshair = '<path d="M9 2v14M2 9h14"/>';
const modeGlyphs: Record<Exclude<SelectionMode, 'new'>, string> = {
  add: '<path d="M17.5 14v7M14 17.5h7"/>',
  subtract: '<path d="M14 17.5h7"/>',
  intersect: '<path d="M14.5 14.5l6 6M20.5 14.5l-6 6"/>',
};

const modeCursors = new Map<SelectionMode, string>(
  (Object.keys(modeGlyphs) as Exclude<SelectionMode, 'new'>[]).map((mode) => [
    mode,
    imageCursor({
      shapes: crosshair + modeGlyphs[mode],
      haloWidth: 3.5,
      lineWidth: 1.5,
      roundJoins: false,
      hotspot: { x: 9, y: 9 },
      fallback: 'crosshair',
    }),
  ]),
);

/** The cursor of a selection in a combine mode; the plain crosshair for a new selection. */
export function selectionModeCursor(mode: SelectionMode): string {
  return modeCursors.get(mode) ?? 'crosshair';
}

export const eyedropperCursor = imageCursor({
  shapes:
    '<path d="m2 22 1-1h3l9-9"/><path d="M3 21v-3l9-9"/>' +
    '<path d="m15 6 3.4-3.4a2.1 2.1 0 1 1 3 3L18 9l.4.4a2.1 2.1 0 1 1-3 3l-3.8-3.8a2.1 2.1 0 1 1 3-3l.4.4Z"/>',
  haloWidth: 3.5,
  lineWidth: 2,
  roundJoins: true,
  hotspot: { x: 2, y: 22 },
  fallback: 'crosshair',
});

const eraserSvg =
  '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">' +
  '<circle cx="12" cy="12" r="2" fill="#FFFFFF"/><circle cx="12" cy="12" r="1.25" fill="#14141A"/></svg>';

export const eraserCursor = `url("data:image/svg+xml,${encodeURIComponent(eraserSvg)}") 12 12, crosshair`;

const rotateSvg =
  '<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18" viewBox="0 0 18 18" fill="none" stroke-linecap="round">' +
  '<g stroke="#FFFFFF" stroke-width="3.5"><path d="M14.5 9a5.5 5.5 0 1 1-1.6-3.9"/><path d="M13.5 2.5v3h-3"/></g>' +
  '<g stroke="#14141A" stroke-width="1.5"><path d="M14.5 9a5.5 5.5 0 1 1-1.6-3.9"/><path d="M13.5 2.5v3h-3"/></g></svg>';

/** The cursor of a transform's rotate zones: a circular arrow. */
export const rotateCursor = `url("data:image/svg+xml,${encodeURIComponent(rotateSvg)}") 9 9, alias`;
