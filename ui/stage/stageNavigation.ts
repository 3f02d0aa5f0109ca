/** Which navigation the stage is in: the loupe (Space with Ctrl or Alt), panning, zooming, or none. */
export type NavMode = 'loupe' | 'pan' | 'zoom' | null;

/** The mode of the current spring keys and tool: the loupe wins over panning, panning over the zoom tool. */
export function navigationMode(spaceZoom: boolean, spacePan: boolean, currentTool: string): NavMode {
  if (spaceZoom) return 'loupe';
  if (spacePan || currentTool === 'hand') return 'pan';
  if (currentTool === 'zoom') return 'zoom';
  return null;
}

/** A press must move further than this (in screen pixels) before it drags rather than clicks. */
export const navDragThreshold = 4;

/**
 * The pixel size a loupe drag asks for: it grows exponentially as the pointer moves right or up
 * from the press and shrinks to the left or down, rounded and kept within 1..40.
 */
export function loupeScrubSize(startPixelSize: number, dx: number, dy: number): number {
  const size = Math.round(startPixelSize * Math.exp(0.01 * (dx - dy)));
  return Math.min(40, Math.max(1, size));
}

/** A zoom marquee in overlay pixels. */
export interface NavMarquee {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** The rectangle between two points. */
export function marqueeBetween(x0: number, y0: number, x1: number, y1: number): NavMarquee {
  return { left: Math.min(x0, x1), top: Math.min(y0, y1), width: Math.abs(x1 - x0), height: Math.abs(y1 - y0) };
}
