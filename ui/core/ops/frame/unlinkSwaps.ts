import { getCel } from '../../document/cel';
import type { Document } from '../../document/document';
import type { CelImageSwap } from '../../document/pixelCommands';
import { newId } from '../../document/recordId';

/**
 * The swaps that give each of the layer's cels at the frames an image of its
 * own: a cel whose image other cels of the document share moves to a new
 * image holding a copy of its pixels. Each frame is taken once.
 */
export function unlinkSwaps(
  document: Pick<Document, 'cels'>,
  layerId: string,
  frameIds: readonly string[],
): CelImageSwap[] {
  const users = new Map<string, number>();
  for (const cel of document.cels.values()) users.set(cel.imageId, (users.get(cel.imageId) ?? 0) + 1);
  const swaps: CelImageSwap[] = [];
  for (const frameId of new Set(frameIds)) {
    const cel = getCel(document, layerId, frameId);
    if (!cel || (users.get(cel.imageId) ?? 0) < 2) continue;
    swaps.push({
      frameId,
      before: { imageId: cel.imageId, pixels: cel.pixels },
      after: { imageId: newId('image'), pixels: cel.pixels.slice() },
    });
  }
  return swaps;
}
