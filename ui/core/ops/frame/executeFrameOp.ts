import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { runOpFromTable } from '../runOpFromTable';
import { addFrameOp } from './addFrameOp';
import { addTagOp } from './addTagOp';
import { addTweenSpanOp } from './addTweenSpanOp';
import { bakeTweenSpanOp } from './bakeTweenSpanOp';
import { clearCelsOp } from './clearCelsOp';
import { copyFramesOp } from './copyFramesOp';
import { deleteFrameOp } from './deleteFrameOp';
import { deleteTagOp } from './deleteTagOp';
import { duplicateFrameOp } from './duplicateFrameOp';
import { generateInbetweensOp } from './generateInbetweensOp';
import { linkCelsOp } from './linkCelsOp';
import { moveFrameOp } from './moveFrameOp';
import { moveFramesOp } from './moveFramesOp';
import { removeFrameFromTagOp } from './removeFrameFromTagOp';
import { setFrameDurationOp } from './setFrameDurationOp';
import { setFrameLayerOrderOp } from './setFrameLayerOrderOp';
import { setTagOp } from './setTagOp';
import { setTweenSpanOp } from './setTweenSpanOp';
import { copyCelsOp, moveCelsOp } from './transferCelsOp';
import { unlinkCelsOp } from './unlinkCelsOp';

type FrameOp = (target: OpTarget, op: Op) => OpResult;

/** Every op on frames, cels, tween spans and tags, by name. */
const frameOps: ReadonlyMap<string, FrameOp> = new Map<string, FrameOp>([
  ['addFrame', addFrameOp],
  ['duplicateFrame', duplicateFrameOp],
  ['deleteFrame', deleteFrameOp],
  ['moveFrame', moveFrameOp],
  ['moveFrames', moveFramesOp],
  ['copyFrames', copyFramesOp],
  ['setFrameDuration', setFrameDurationOp],
  ['setFrameLayerOrder', setFrameLayerOrderOp],
  ['moveCels', moveCelsOp],
  ['copyCels', copyCelsOp],
  ['clearCels', clearCelsOp],
  ['linkCels', linkCelsOp],
  ['unlinkCels', unlinkCelsOp],
  ['generateInbetweens', generateInbetweensOp],
  ['addTweenSpan', addTweenSpanOp],
  ['setTweenSpan', setTweenSpanOp],
  ['bakeTweenSpan', bakeTweenSpanOp],
  ['addTag', addTagOp],
  ['setTag', setTagOp],
  ['deleteTag', deleteTagOp],
  ['removeFrameFromTag', removeFrameFromTagOp],
]);

/** Runs one op of the frame and tween families. */
export function executeFrameOp(target: OpTarget, op: Op): OpResult {
  return runOpFromTable(frameOps, target, op);
}
