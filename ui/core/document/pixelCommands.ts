import { celKey, ensureCel } from './cel';
import type { Cel, Document } from './document';
import type { HistoryCommand } from './historyCommand';
import { noteImageWrite } from './imageWrites';

/**
 * Writes bytes at pixel indices of one cel, which is created blank when
 * missing. A cel the step created is made again on the same image and
 * buffer at each later do, so the steps after it that took up its image
 * (links, spans) find it again on redo.
 */
export function pixelDeltaCommand(
  layerId: string,
  frameId: string,
  indices: ArrayLike<number>,
  before: ArrayLike<number>,
  after: ArrayLike<number>,
): HistoryCommand {
  let made: CelImage | undefined;
  const celOf = (document: Document): Cel => {
    const key = celKey(layerId, frameId);
    const stored = document.cels.get(key);
    if (stored) return stored;
    if (made) {
      const remade: Cel = { layerId, frameId, imageId: made.imageId, pixels: made.pixels };
      document.cels.set(key, remade);
      return remade;
    }
    const created = ensureCel(document, layerId, frameId);
    made = { imageId: created.imageId, pixels: created.pixels };
    return created;
  };
  const write = (values: ArrayLike<number>) => (document: Document) => {
    const { pixels } = celOf(document);
    for (let i = 0; i < indices.length; i++) pixels[indices[i]] = values[i];
    noteImageWrite(pixels);
  };
  return { name: 'pixelDelta', do: write(after), undo: write(before) };
}

/** The image a cel shows: its image id with the pixel buffer of that image. */
export interface CelImage {
  imageId: string;
  pixels: Uint8Array;
}

export interface CelImageSwap {
  frameId: string;
  before: CelImage;
  after: CelImage;
}

/**
 * Gives cels of one layer another image (links or unlinks them): each cel
 * takes the image id and the very buffer object, so linked cels share it.
 */
export function celImageSwapCommand(name: string, layerId: string, swaps: readonly CelImageSwap[]): HistoryCommand {
  const entries = swaps.slice();
  const show = (side: 'before' | 'after') => (document: Document) => {
    for (const entry of entries) {
      const cel = ensureCel(document, layerId, entry.frameId);
      cel.imageId = entry[side].imageId;
      cel.pixels = entry[side].pixels;
    }
  };
  return { name, do: show('after'), undo: show('before') };
}
