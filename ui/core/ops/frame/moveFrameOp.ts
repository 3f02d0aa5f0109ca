import { moveFrameCommand } from '../../document/frameCommands';
import { insertRecordsAt } from '../../document/recordListEdits';
import { isOpFailure } from '../layer/layerParams';
import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { namedFrame, positionParam } from './frameParams';
import { recordFrameReorder } from './recordFrameReorder';

/** Moves one frame so that it ends up at the index `to`. */
export function moveFrameOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const frame = namedFrame(document, op, 'frameId');
  if (isOpFailure(frame)) return frame;
  const to = positionParam(op, 'to', document.frames.length - 1, 'move target out of range');
  if (isOpFailure(to)) return to;
  const from = document.frames.indexOf(frame);
  if (to === from) return { ok: true, changed: 0 };
  const frames = document.frames.filter((candidate) => candidate !== frame);
  insertRecordsAt(frames, to, [frame]);
  return recordFrameReorder(target, frames, new Set([frame.id]), moveFrameCommand(from, to), 'moveFrame');
}
