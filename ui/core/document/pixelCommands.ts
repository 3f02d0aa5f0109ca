import { celKey, ensureCel } from './cel';
import type { Cel, Document } from './document';
import type { HistoryCommand } from './historyCommand';
import { noteImageWrite } from './imageWrites';

/**
 * The pixel step as one small object: a transaction of many drawings keeps
 * one per drawing, so it holds its payload in fields rather than closures.
 */
class PixelDelta implements HistoryCommand {
  readonly name = 'pixelDelta';
  /** The image of the cel this step created, to make it again at each later do. */
  private made: CelImage | undefined;

  constructor(
    private readonly layerId: string,
    private readonly frameId: string,
    private readonly indices: ArrayLike<number>,
    private readonly before: ArrayLike<number>,
    private readonly after: ArrayLike<number>,
    made?: CelImage,
  ) {
    this.made = made;
  }

  do(document: Document): void {
    this.write(document, this.after);
  }

  undo(document: Document): void {
    this.write(document, this.before);
  }

  private write(document: Document, values: ArrayLike<number>): void {
    const { pixels } = this.celOf(document);
    const { indices } = this;
    for (let i = 0; i < indices.length; i++) pixels[indices[i]] = values[i];
    noteImageWrite(pixels);
  }

  private celOf(document: Document): Cel {
    const { layerId, frameId, made } = this;
    const key = celKey(layerId, frameId);
    const stored = document.cels.get(key);
    if (stored) return stored;
    if (made) {
      const remade: Cel = { layerId, frameId, imageId: made.imageId, pixels: made.pixels };
      document.cels.set(key, remade);
      return remade;
    }
    const created = ensureCel(document, layerId, frameId);
    this.made = { imageId: created.imageId, pixels: created.pixels };
    return created;
  }
}

/**
 * Writes bytes at pixel indices of one cel, which is created blank when
 * missing. A cel the step created (or, for a step recorded after its pixels
 * were written, `made`: the cel the drawing created) is made again on the
 * same image and buffer at each later do, so the steps after it that took up
 * its image (links, spans) find it again on redo.
 */
export function pixelDeltaCommand(
  layerId: string,
  frameId: string,
  indices: ArrayLike<number>,
  before: ArrayLike<number>,
  after: ArrayLike<number>,
  made?: CelImage,
): HistoryCommand {
  return new PixelDelta(layerId, frameId, indices, before, after, made);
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
