import type { HistoryCommand } from '../document/historyCommand';
import { pixelDeltaCommand } from '../document/pixelCommands';
import type { CanvasArea } from './canvasArea';
import { removingCreatedCel } from './removingCreatedCel';

/** A pixel step and how many pixels it changes. */
export interface PixelDiff {
  command: HistoryCommand;
  count: number;
}

/** Up to this many changed pixels a step keeps its lists as plain arrays. */
const fewPixels = 16;

/** Calls visit with each index, ascending, at which the buffers differ: all of them, or those inside the area. */
function forEachDifference(before: Uint8Array, after: Uint8Array, area: CanvasArea | undefined, visit: (index: number) => void): void {
  if (!area) {
    for (let i = 0; i < after.length; i++) if (before[i] !== after[i]) visit(i);
    return;
  }
  const { width, rect } = area;
  for (let y = rect.y; y < rect.y + rect.h; y++) {
    const rowEnd = y * width + rect.x + rect.w;
    for (let i = y * width + rect.x; i < rowEnd; i++) if (before[i] !== after[i]) visit(i);
  }
}

/**
 * The step that turns `before` into `after` on one cel, holding only the
 * pixels that differ with their two values; undefined when none differ. Given
 * the area an op drew in, only that area is compared: outside it the buffers
 * are taken to be equal. A cel the step has to create is gone again after
 * its undo.
 */
export function pixelDiffCommand(
  layerId: string,
  frameId: string,
  before: Uint8Array,
  after: Uint8Array,
  area?: CanvasArea,
): PixelDiff | undefined {
  // Counted first, so that a drawing over millions of pixels fills its lists once instead of growing a plain array.
  let count = 0;
  forEachDifference(before, after, area, () => count++);
  if (count === 0) return undefined;
  // Typed lists take less memory per pixel, plain ones less time to make: a step of a few pixels is made often.
  const few = count <= fewPixels;
  const at: number[] | Uint32Array = few ? [] : new Uint32Array(count);
  const beforeValues: number[] | Uint8Array = few ? [] : new Uint8Array(count);
  const afterValues: number[] | Uint8Array = few ? [] : new Uint8Array(count);
  let k = 0;
  forEachDifference(before, after, area, (index) => {
    at[k] = index;
    beforeValues[k] = before[index];
    afterValues[k] = after[index];
    k++;
  });
  return {
    command: removingCreatedCel(layerId, frameId, pixelDeltaCommand(layerId, frameId, at, beforeValues, afterValues)),
    count,
  };
}
