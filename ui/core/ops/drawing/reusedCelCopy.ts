import type { Cel } from '../../document/document';
import { copyArea, type CanvasArea } from '../canvasArea';

let copy = new Uint8Array(0);

/**
 * The cel's pixels copied into one buffer that the drawing ops share, so a
 * drawing of a few pixels costs no new canvas-sized allocation: on a large
 * document each such allocation paid for garbage collection. Given an area,
 * only the pixels inside it are copied, and the commit must be told to read
 * no others. The copy holds until the next drawing op asks for one; the
 * commit keeps none of it.
 */
export function reusedCelCopy(cel: Cel, area?: CanvasArea): Uint8Array {
  if (copy.length !== cel.pixels.length) copy = new Uint8Array(cel.pixels.length);
  if (area) copyArea(cel.pixels, copy, area);
  else copy.set(cel.pixels);
  return copy;
}
