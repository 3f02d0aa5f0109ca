import type { Cel } from '../../document/document';
import type { CelImage } from '../../document/pixelCommands';
import { newId } from '../../document/recordId';

/**
 * Hands out one new image per source image: the first request copies the
 * pixels under a new image id, and later requests for cels of the same
 * image share that copy. So links among the copied cels survive, and no
 * copy is linked to its source.
 */
export function imageCopies(): (cel: Cel) => CelImage {
  const copies = new Map<string, CelImage>();
  return (cel) => {
    let copy = copies.get(cel.imageId);
    if (!copy) {
      copy = { imageId: newId('image'), pixels: cel.pixels.slice() };
      copies.set(cel.imageId, copy);
    }
    return copy;
  };
}
