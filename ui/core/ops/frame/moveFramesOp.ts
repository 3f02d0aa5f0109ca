import { moveFramesCommand } from '../../document/frameCommands';
import { insertRecordsAt } from '../../document/recordListEdits';
import { isOpFailure } from '../layer/layerParams';
import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { listedFrames, positionParam } from './frameParams';
import { recordFrameReorder } from './recordFrameReorder';

/** Moves a block of frames to a gap, keeping the block's own order; a gap at the block changes nothing. */
export function moveFramesOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const block = listedFrames(document, op, 'moveFrames', true);
  if (isOpFailure(block)) return block;
  const to = positionParam(op, 'to', document.frames.length, 'move target out of range');
  if (isOpFailure(to)) return to;
  const { low, high } = block;
  if (to >= low && to <= high + 1) return { ok: true, changed: 0 };
  const count = high - low + 1;
  const insertion = to > high ? to - count : to;
  const frames = document.frames.slice();
  insertRecordsAt(frames, insertion, frames.splice(low, count));
  return recordFrameReorder(target, frames, new Set(block.ids), moveFramesCommand(low, count, insertion), 'moveFrames');
}
