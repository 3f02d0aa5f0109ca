import { setFrameDurationCommand } from '../../document/frameCommands';
import { isOpFailure } from '../layer/layerParams';
import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { frameDurationParam, namedFrame } from './frameParams';

/** Gives a frame another duration as one undo step; a duration it already has records nothing. */
export function setFrameDurationOp(target: OpTarget, op: Op): OpResult {
  const frame = namedFrame(target.doc, op, 'frameId');
  if (isOpFailure(frame)) return frame;
  const durationMs = frameDurationParam(opField(op, 'durationMs'));
  if (isOpFailure(durationMs)) return durationMs;
  if (frame.durationMs !== durationMs) target.apply(setFrameDurationCommand(frame.id, frame.durationMs, durationMs));
  return { ok: true, changed: 0 };
}
