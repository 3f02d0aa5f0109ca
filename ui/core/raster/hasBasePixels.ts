import { getCel } from '../document/cel';
import type { Document } from '../document/document';

/**
 * Whether the layer's cel in the frame holds any non-zero pixel inside the base block (2 × 3 tiles at
 * x, y), clipped to the canvas. No cel means no pixels.
 */
export function hasBasePixels(
  document: Pick<Document, 'width' | 'height' | 'cels'>,
  layerId: string,
  frameId: string,
  x: number,
  y: number,
  tile: number,
): boolean {
  const cel = getCel(document, layerId, frameId);
  if (!cel) return false;
  const { width, height } = document;
  const { pixels } = cel;
  for (let row = Math.max(0, y); row < Math.min(height, y + 3 * tile); row++) {
    for (let column = Math.max(0, x); column < Math.min(width, x + 2 * tile); column++) {
      if (pixels[row * width + column] !== 0) return true;
    }
  }
  return false;
}
