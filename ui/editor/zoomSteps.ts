/** The pixel sizes of the six zoom-level keys. */
export const zoomLevels: readonly number[] = [1, 2, 4, 8, 16, 32];

export const minPixelSize = 1;
export const maxPixelSize = 40;

function clamp(value: number, min: number, max: number): number {
  return Math.max(min, Math.min(max, value));
}

/** One zoom step: to the next power of two above (+1) or below (otherwise), within the bounds. */
export function stepZoom(pixelSize: number, direction: number, min = minPixelSize, max = maxPixelSize): number {
  let power = 1;
  if (direction === 1) {
    while (power <= pixelSize) power *= 2;
  } else {
    while (power * 2 < pixelSize) power *= 2;
    if (power >= pixelSize) power = 1;
  }
  return clamp(power, min, max);
}

/** The largest whole pixel size at which the document fits the view. */
export function fitZoom(viewW: number, viewH: number, docW: number, docH: number, min = minPixelSize, max = maxPixelSize): number {
  if (viewW <= 0 || viewH <= 0 || docW <= 0 || docH <= 0) return min;
  return clamp(Math.floor(Math.min(viewW / docW, viewH / docH)), min, max);
}

export interface ZoomTarget {
  pixelSize: number;
  centerX: number;
  centerY: number;
}

/**
 * The zoom that fills the view with a dragged rectangle of document pixels, and its centre. A
 * click (no extent) counts as half a pixel wide, so it zooms in as far as the bounds allow.
 */
export function zoomToRect(
  viewW: number,
  viewH: number,
  x0: number,
  y0: number,
  x1: number,
  y1: number,
  min = minPixelSize,
  max = maxPixelSize,
): ZoomTarget {
  const width = Math.max(Math.abs(x1 - x0), 0.5);
  const height = Math.max(Math.abs(y1 - y0), 0.5);
  return {
    pixelSize: clamp(Math.floor(Math.min(viewW / width, viewH / height)), min, max),
    centerX: (x0 + x1) / 2,
    centerY: (y0 + y1) / 2,
  };
}
