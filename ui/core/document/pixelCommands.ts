import { celKey, ensureCel } from './cel';
import type { Cel, Document } from './document';
import type { HistoryCommand } from './historyCommand';
import { heldPixelBytes } from './heldPixelBytes';
import { beforeImageWrite, noteImageWrite } from './imageWrites';
import { runsOfAscendingIndices, type PixelRuns } from './pixelRuns';
import { compactPixelValues, pixelValuesBytes, readPixelValues, writePixelValues, type PixelValues } from './pixelValues';

/** Where a step's document stands: not yet known, or as its do or its undo left it. */
type DeltaState = 'unknown' | 'done' | 'undone';

/**
 * The pixel step as one small object: a transaction of many drawings keeps
 * one per drawing, so it holds its payload in fields rather than closures.
 *
 * It keeps the changed positions as runs and, of the two sides, only what
 * the document does not show: after its do only the values before, after its
 * undo only the values after, each taken from the cel as it stands when the
 * step moves. A side that is one value throughout (a fill, an erase, a
 * drawing over an empty cel) is a single number and is kept on both sides;
 * a side of a few colours is packed. So a step holds at most one byte a
 * changed pixel besides its runs.
 */
class PixelDelta implements HistoryCommand {
  readonly name = 'pixelDelta';
  /** The image of the cel this step created, to make it again at each later do. */
  private made: CelImage | undefined;

  constructor(
    private readonly layerId: string,
    private readonly frameId: string,
    private readonly positions: PixelRuns,
    private before: PixelValues | undefined,
    private after: PixelValues | undefined,
    private state: DeltaState,
    made?: CelImage,
  ) {
    this.made = made;
  }

  do(document: Document): void {
    if (this.state === 'done') return;
    const { pixels } = this.celOf(document);
    this.before ??= readPixelValues(pixels, this.positions);
    beforeImageWrite(pixels);
    writePixelValues(pixels, this.positions, this.after as PixelValues);
    noteImageWrite(pixels);
    if (typeof this.after !== 'number') this.after = undefined;
    this.state = 'done';
  }

  undo(document: Document): void {
    if (this.state === 'undone') return;
    const { pixels } = this.celOf(document);
    this.after ??= readPixelValues(pixels, this.positions);
    beforeImageWrite(pixels);
    writePixelValues(pixels, this.positions, this.before as PixelValues);
    noteImageWrite(pixels);
    if (typeof this.before !== 'number') this.before = undefined;
    this.state = 'undone';
  }

  retainedBytes(): number {
    const created = this.state === 'undone' && this.made ? this.made.pixels.length : 0;
    return this.positions.byteLength + pixelValuesBytes(this.before) + pixelValuesBytes(this.after) + created;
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

/** The indices in ascending order, each once, with the values that go with them; the last of repeated indices counts. */
function sortedChanges(
  indices: ArrayLike<number>,
  before: ArrayLike<number>,
  after: ArrayLike<number>,
): { positions: PixelRuns; before: PixelValues; after: PixelValues } {
  let ascending = true;
  for (let k = 1; k < indices.length && ascending; k++) ascending = indices[k] > indices[k - 1];
  if (ascending) {
    return { positions: runsOfAscendingIndices(indices), before: compactPixelValues(before), after: compactPixelValues(after) };
  }
  // Each index with its place in the list, sorted natively as one number.
  const count = indices.length;
  const keys = new Float64Array(count);
  for (let k = 0; k < count; k++) keys[k] = indices[k] * count + k;
  keys.sort();
  const kept: number[] = [];
  for (let k = 0; k < count; k++) {
    const index = Math.floor(keys[k] / count);
    if (k + 1 < count && Math.floor(keys[k + 1] / count) === index) continue;
    kept.push(keys[k] - index * count);
  }
  const sortedIndices = kept.map((k) => indices[k]);
  return {
    positions: runsOfAscendingIndices(sortedIndices),
    before: compactPixelValues(Uint8Array.from(kept, (k) => before[k])),
    after: compactPixelValues(Uint8Array.from(kept, (k) => after[k])),
  };
}

/**
 * Writes bytes at pixel indices of one cel, which is created blank when
 * missing. A cel the step created (or, for a step recorded after its pixels
 * were written, `made`: the cel the drawing created) is made again on the
 * same image and buffer at each later do, so the steps after it that took up
 * its image (links, spans) find it again on redo. The indices may come in
 * any order; where one repeats, its last values count.
 */
export function pixelDeltaCommand(
  layerId: string,
  frameId: string,
  indices: ArrayLike<number>,
  before: ArrayLike<number>,
  after: ArrayLike<number>,
  made?: CelImage,
): HistoryCommand {
  const changes = sortedChanges(indices, before, after);
  return new PixelDelta(layerId, frameId, changes.positions, changes.before, changes.after, 'unknown', made);
}

/**
 * `pixelDeltaCommand` for pixels already written into the cel, to be
 * recorded as they stand: the step keeps only the values before, and takes
 * the values after from the cel when it is undone.
 */
export function appliedPixelDeltaCommand(
  layerId: string,
  frameId: string,
  indices: ArrayLike<number>,
  before: ArrayLike<number>,
  after: ArrayLike<number>,
  made?: CelImage,
): HistoryCommand {
  const changes = sortedChanges(indices, before, after);
  const kept = typeof changes.after === 'number' ? changes.after : undefined;
  return new PixelDelta(layerId, frameId, changes.positions, changes.before, kept, 'done', made);
}

/**
 * The step that writes `after` at the runs of one cel, from runs and values
 * already in their compact form; `before` may be left out when the cel shows
 * it now, and is then read from the cel at the first do.
 */
export function pixelRunsCommand(
  layerId: string,
  frameId: string,
  positions: PixelRuns,
  before: PixelValues | undefined,
  after: PixelValues,
  made?: CelImage,
): HistoryCommand {
  return new PixelDelta(layerId, frameId, positions, before, after, 'unknown', made);
}

/**
 * The same step for a change already written into the cel: it keeps the
 * values before, and the values after only when they are one value (else
 * they are read back from the cel at its first undo), as a done step does.
 */
export function appliedPixelRunsCommand(
  layerId: string,
  frameId: string,
  positions: PixelRuns,
  before: PixelValues,
  uniformAfter: number | undefined,
  made?: CelImage,
): HistoryCommand {
  return new PixelDelta(layerId, frameId, positions, before, uniformAfter, 'done', made);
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
  // The side the cels do not show is the one only the step holds.
  let shown: 'before' | 'after' = 'after';
  const show = (side: 'before' | 'after') => (document: Document) => {
    for (const entry of entries) {
      const cel = ensureCel(document, layerId, entry.frameId);
      cel.imageId = entry[side].imageId;
      cel.pixels = entry[side].pixels;
    }
    shown = side;
  };
  const hidden = () => entries.map((entry) => entry[shown === 'after' ? 'before' : 'after']);
  return { name, do: show('after'), undo: show('before'), retainedBytes: () => heldPixelBytes(hidden()) };
}
