import { defaultFrameDurationMs } from '../../document/createDocument';
import type { Frame } from '../../document/document';
import { newId } from '../../document/recordId';
import { isOpFailure } from '../layer/layerParams';
import { opField, type Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { frameDurationParam, frameIndexOf, givenParam } from './frameParams';
import { recordFrameInsertion } from './recordFrameInsertion';

/**
 * Adds an empty frame after the named frame, or at the end when none is
 * named. A frame landing inside a tween span is derived in the same step.
 */
export function addFrameOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const durationMs = givenParam(op, 'durationMs')
    ? frameDurationParam(opField(op, 'durationMs'))
    : defaultFrameDurationMs;
  if (isOpFailure(durationMs)) return durationMs;
  const after = frameIndexOf(document, opField(op, 'afterFrameId'));
  const gap = after >= 0 ? after + 1 : document.frames.length;
  const frame: Frame = { id: newId('frame'), durationMs };
  const failure = recordFrameInsertion(target, [frame], [], gap, 'addFrame');
  return failure ?? { ok: true, changed: 0, frameId: frame.id };
}
