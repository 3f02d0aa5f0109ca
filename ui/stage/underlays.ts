/** A picture the stage can draw under or over the canvas. */
export type UnderlaySource = HTMLCanvasElement | HTMLImageElement | ImageBitmap | OffscreenCanvas;

/** A reference image placed on the canvas, in document pixels. */
export interface StageUnderlay {
  source: UnderlaySource;
  /** Fractional positions and sizes allowed. */
  rect: { x: number; y: number; w: number; h: number };
  /** Quarter turns, 0..3. */
  rot: number;
  flipH: boolean;
  flipV: boolean;
  opacity: number;
  /** Drawn over the picture instead of under it. */
  above: boolean;
  /** Shown in grey. */
  desaturate: boolean;
}

/** The parent document's picture, faint under a part being edited; (x, y) its place in the part's pixels. */
export interface PartUnderlay {
  source: UnderlaySource;
  x: number;
  y: number;
}

/** The source's own size in pixels. */
export function underlaySize(source: UnderlaySource): { width: number; height: number } {
  if (source instanceof HTMLImageElement) return { width: source.naturalWidth, height: source.naturalHeight };
  return { width: source.width, height: source.height };
}
