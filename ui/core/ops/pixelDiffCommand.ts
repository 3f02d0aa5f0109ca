import type { HistoryCommand } from '../document/historyCommand';
import { beforeImageWrite, noteImageWrite } from '../document/imageWrites';
import { appliedPixelRunsCommand, pixelRunsCommand, type CelImage } from '../document/pixelCommands';
import { PixelRunsBuilder, type PixelRuns } from '../document/pixelRuns';
import { compactPixelValues, readPixelValues, type PixelValues } from '../document/pixelValues';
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

/**
 * Where two buffers differ, as runs, whether each side holds one value there
 * (and which), and the values before, one byte each in order, when they are
 * not one value.
 */
interface PixelDifference {
  positions: PixelRuns;
  count: number;
  beforeUniform: boolean;
  afterUniform: boolean;
  firstBefore: number;
  firstAfter: number;
  /** The values before at the runs, compacted; absent when they are one value. */
  beforeValues?: PixelValues;
}

// The values before, gathered while comparing and compacted at the end; kept for the next comparison.
let gathered: Uint8Array = new Uint8Array(0);

/** The gathering buffer, grown to hold `size` values. */
function gatheringBuffer(size: number): Uint8Array {
  if (gathered.length < size) gathered = new Uint8Array(size);
  return gathered;
}

/** The number of pixels of the area (the whole buffer without one) that a comparison may find differing. */
function areaSize(length: number, area?: CanvasArea): number {
  return area ? area.rect.w * area.rect.h : length;
}

function pixelDifference(before: Uint8Array, after: Uint8Array, area?: CanvasArea): PixelDifference {
  const builder = new PixelRunsBuilder();
  const whole = { width: after.length, rect: { x: 0, y: 0, w: after.length, h: 1 } };
  // Both buffers read four pixels at a time where they line up alike, for the stretches a fill changes from one value to one other.
  const words = before.byteOffset % 4 === 0 && after.byteOffset % 4 === 0;
  const beforeWords = words ? new Uint32Array(before.buffer, before.byteOffset, before.length >> 2) : null;
  const afterWords = words ? new Uint32Array(after.buffer, after.byteOffset, after.length >> 2) : null;
  const size = areaSize(after.length, area);
  // Taken only once the values before are found to differ: until then they are all the first one.
  let values = gathered;
  let k = 0;
  // Whether each side holds one value throughout is found on the way, so a fill needs no second look.
  let firstBefore = -1;
  let firstAfter = -1;
  let beforeUniform = true;
  let afterUniform = true;
  // The rows are listed first so that the loop below keeps its counters in registers rather than in a closure's context.
  const rows: number[] = [];
  forEachAreaRow(area ?? whole, (start, end) => void rows.push(start, end));
  for (let r = 0; r < rows.length; r += 2) {
    const end = rows[r + 1];
    let i = rows[r];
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
      for (; i < end && (beforeUniform || afterUniform); i++) {
        if (beforeWords && afterWords && beforeUniform && afterUniform && (i & 3) === 0) {
          const beforeWord = (firstBefore * 0x01010101) >>> 0;
          const afterWord = (firstAfter * 0x01010101) >>> 0;
          let w = i >> 2;
          const wordEnd = end >> 2;
          while (w < wordEnd && beforeWords[w] === beforeWord && afterWords[w] === afterWord) w++;
          k += (w << 2) - i;
          i = w << 2;
          if (i >= end) break;
        }
        const was = before[i];
        const becomes = after[i];
        if (was === becomes) break;
        if (was !== firstBefore && beforeUniform) {
          beforeUniform = false;
          values = gatheringBuffer(size);
          values.fill(firstBefore, 0, k);
        }
        if (becomes !== firstAfter) afterUniform = false;
        if (!beforeUniform) values[k] = was;
        k++;
      }
      // Once neither side is one value, a pixel costs a compare and a copy.
      if (!beforeUniform && !afterUniform) {
        for (; i < end; i++) {
          const was = before[i];
          if (was === after[i]) break;
          values[k++] = was;
        }
      }
      builder.add(runStart, i - runStart);
    }
  }
  const count = builder.count;
  const beforeValues = beforeUniform || count === 0 ? undefined : compactPixelValues(values.subarray(0, count));
  return { positions: builder.build(), count, beforeUniform, afterUniform, firstBefore, firstAfter, beforeValues };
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
  const { positions, count, afterUniform, firstBefore, firstAfter, beforeValues } = pixelDifference(before, after, area);
  if (count === 0) return undefined;
  const afterValues = afterUniform ? firstAfter : readPixelValues(after, positions);
  const step = pixelRunsCommand(layerId, frameId, positions, beforeValues ?? firstBefore, afterValues, made);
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
  const { positions, count, afterUniform, firstBefore, firstAfter, beforeValues } = pixelDifference(cel, after, area);
  if (count === 0) return undefined;
  const before = beforeValues ?? firstBefore;
  beforeImageWrite(cel);
  if (area) copyArea(after, cel, area);
  else cel.set(after);
  noteImageWrite(cel);
  const step = appliedPixelRunsCommand(layerId, frameId, positions, before, afterUniform ? firstAfter : undefined, made);
  return { command: step, count };
}
