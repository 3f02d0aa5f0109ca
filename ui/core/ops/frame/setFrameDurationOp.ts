import { isOpFailure } from '../layer/layerParams';
import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { frameDurationParam, namedFrame } from './frameParams';

/** Sets a frame's duration in place: an edit without an undo step. */
export function setFrameDurationOp(target: OpTarget, op: Op): OpResult {
  const frame = namedFrame(target.doc, op, 'frameId');
  if (isOpFailure(frame)) return frame;
  const durationMs = frameDurationParam(opField(op, 'durationMs'));
  if (isOpFailure(durationMs)) return durationMs;
  target.willEditInPlace?.(frame, target.doc.frames);
  frame.durationMs = durationMs;
  return { ok: true, changed: 0 };
}
