import type { Cel, Frame } from '../../document/document';
import { addFrameCommand, addFramesCommand } from '../../document/frameCommands';
import type { HistoryCommand } from '../../document/historyCommand';
import { opFailure, type OpFailureResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { rederiveTweensForInsertedFrames } from '../rederiveTweensForInsertedFrames';
import { recordSteps } from './recordSteps';

const singleFrameOps: ReadonlySet<string> = new Set(['addFrame', 'duplicateFrame']);

/**
 * Inserts new frames with their cels at the gap, together with the derived
 * pixels of every span the frames fall into, as one undo step named after the
 * op; or the failure of a span that cannot be derived in the new order.
 * Ops that add one frame record it as such, the others as a run of frames.
 */
export function recordFrameInsertion(
  target: OpTarget,
  frames: readonly Frame[],
  cels: readonly Cel[],
  gap: number,
  opName: string,
): OpFailureResult | undefined {
  const rederived = rederiveTweensForInsertedFrames(target.doc, frames, cels, gap);
  if (typeof rederived === 'string') return opFailure(rederived);
  const insertion: HistoryCommand = singleFrameOps.has(opName)
    ? addFrameCommand(frames[0], cels, gap)
    : addFramesCommand(frames, cels, gap);
  recordSteps(target, [insertion, ...rederived], opName);
  return undefined;
}
