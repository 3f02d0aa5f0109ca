import type { HistoryCommand } from '../document/historyCommand';
import { noteImageWrite } from '../document/imageWrites';
import { appliedPixelRunsCommand, pixelRunsCommand, type CelImage } from '../document/pixelCommands';
import { PixelRunsBuilder, type PixelRuns } from '../document/pixelRuns';
import { readPixelValues, type PixelValues } from '../document/pixelValues';
import { copyArea, forEachAreaRow, type CanvasArea } from './canvasArea';
import { removingCreatedCel } from './removingCreatedCel';

/** A pixel step and how many pixels it changes. */
export interface PixelDiff {
  command: HistoryCommand;
  count: number;
}

/**
 * The step that turns `before` into `after` on one cel, holding only the
 * pixels that differ, as runs, with their two values; undefined when none
 * differ. Given the area an op drew in, only that area is compared: outside
 * it the buffers are taken to be equal. A cel the step has to create is gone
 * again after its undo.
 */
export function pixelDiffCommand(
  layerId: string,
  frameId: string,
  before: Uint8Array,
  after: Uint8Array,
  area?: CanvasArea,
): PixelDiff | undefined {
  const diff = pixelDiffStep(layerId, frameId, before, after, area);
  return diff && { command: removingCreatedCel(layerId, frameId, diff.command), count: diff.count };
}

/** Where two buffers differ, as runs, and whether each side holds one value there (and which). */
interface PixelDifference {
  positions: PixelRuns;
  count: number;
  beforeUniform: boolean;
  afterUniform: boolean;
  firstBefore: number;
  firstAfter: number;
}

function pixelDifference(before: Uint8Array, after: Uint8Array, area?: CanvasArea): PixelDifference {
  const builder = new PixelRunsBuilder();
  const whole = { width: after.length, rect: { x: 0, y: 0, w: after.length, h: 1 } };
  // Both buffers read four pixels at a time where they line up alike, for the stretches a fill changes from one value to one other.
  const words = before.byteOffset % 4 === 0 && after.byteOffset % 4 === 0;
  const beforeWords = words ? new Uint32Array(before.buffer, before.byteOffset, before.length >> 2) : null;
  const afterWords = words ? new Uint32Array(after.buffer, after.byteOffset, after.length >> 2) : null;
  // Whether each side holds one value throughout is found on the way, so a fill needs no second look.
  let firstBefore = -1;
  let firstAfter = -1;
  let beforeUniform = true;
  let afterUniform = true;
  forEachAreaRow(area ?? whole, (start, end) => {
    let i = start;
    while (i < end) {
      if (before[i] === after[i]) {
        i++;
        continue;
      }
      const runStart = i;
      if (firstBefore < 0) {
        firstBefore = before[i];
        firstAfter = after[i];
      }
      for (; i < end; i++) {
        if (beforeWords && afterWords && beforeUniform && afterUniform && (i & 3) === 0) {
          const beforeWord = (firstBefore * 0x01010101) >>> 0;
          const afterWord = (firstAfter * 0x01010101) >>> 0;
          let w = i >> 2;
          const wordEnd = end >> 2;
          while (w < wordEnd && beforeWords[w] === beforeWord && afterWords[w] === afterWord) w++;
          i = w << 2;
          if (i >= end) break;
        }
        const was = before[i];
        const becomes = after[i];
        if (was === becomes) break;
        if (was !== firstBefore) beforeUniform = false;
        if (becomes !== firstAfter) afterUniform = false;
      }
      builder.add(runStart, i - runStart);
    }
  });
  const count = builder.count;
  return { positions: builder.build(), count, beforeUniform, afterUniform, firstBefore, firstAfter };
}

/**
 * `pixelDiffCommand`'s pixel step alone, which leaves a cel it creates in
 * place; `made` is the image of a cel the edit itself created, to be made
 * again on the same buffer by every redo.
 */
export function pixelDiffStep(
  layerId: string,
  frameId: string,
  before: Uint8Array,
  after: Uint8Array,
  area?: CanvasArea,
  made?: CelImage,
): PixelDiff | undefined {
  const { positions, count, beforeUniform, afterUniform, firstBefore, firstAfter } = pixelDifference(before, after, area);
  if (count === 0) return undefined;
  const side = (buffer: Uint8Array, uniform: boolean, first: number): PixelValues =>
    uniform ? first : readPixelValues(buffer, positions);
  const step = pixelRunsCommand(
    layerId,
    frameId,
    positions,
    side(before, beforeUniform, firstBefore),
    side(after, afterUniform, firstAfter),
    made,
  );
  return { command: step, count };
}

/**
 * `pixelDiffStep` done at once: the pixels of `after` inside the area (the
 * whole buffer without one) are written into `cel`, the cel's pixels, and
 * the step comes back already done. It reads the new values only when they
 * are one value, where doing the step would pack them all and write them
 * back one by one; undefined when nothing differs.
 */
export function applyPixelDiff(
  layerId: string,
  frameId: string,
  cel: Uint8Array,
  after: Uint8Array,
  area?: CanvasArea,
  made?: CelImage,
): PixelDiff | undefined {
  const { positions, count, beforeUniform, afterUniform, firstBefore, firstAfter } = pixelDifference(cel, after, area);
  if (count === 0) return undefined;
  const before = beforeUniform ? firstBefore : readPixelValues(cel, positions);
  if (area) copyArea(after, cel, area);
  else cel.set(after);
  noteImageWrite(cel);
  const step = appliedPixelRunsCommand(layerId, frameId, positions, before, afterUniform ? firstAfter : undefined, made);
  return { command: step, count };
}
