import type { HistoryCommand } from '../document/historyCommand';
import { pixelDeltaCommand } from '../document/pixelCommands';
import { removingCreatedCel } from './removingCreatedCel';

/** A pixel step and how many pixels it changes. */
export interface PixelDiff {
  command: HistoryCommand;
  count: number;
}

/**
 * The step that turns `before` into `after` on one cel, holding only the
 * pixels that differ with their two values; undefined when none differ. A
 * cel the step has to create is gone again after its undo.
 */
export function pixelDiffCommand(
  layerId: string,
  frameId: string,
  before: Uint8Array,
  after: Uint8Array,
): PixelDiff | undefined {
  const indices: number[] = [];
  for (let i = 0; i < after.length; i++) if (before[i] !== after[i]) indices.push(i);
  if (indices.length === 0) return undefined;
  const beforeValues = Uint8Array.from(indices, (i) => before[i]);
  const afterValues = Uint8Array.from(indices, (i) => after[i]);
  return {
    command: removingCreatedCel(
      layerId,
      frameId,
      pixelDeltaCommand(layerId, frameId, Uint32Array.from(indices), beforeValues, afterValues),
    ),
    count: indices.length,
  };
}
