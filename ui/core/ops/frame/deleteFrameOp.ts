import type { Document, Frame } from '../../document/document';
import { deleteFrameCommand } from '../../document/frameCommands';
import type { HistoryCommand } from '../../document/historyCommand';
import { setLayersCommand } from '../../document/snapshotCommands';
import { isOpFailure } from '../layer/layerParams';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { bandsWithoutFrame } from './bandsWithoutFrame';
import { namedFrame } from './frameParams';
import { recordSteps } from './recordSteps';
import { tagsWithoutFrame } from './tagsWithoutFrame';
import { tweensWithoutFrame } from './tweensWithoutFrame';

/**
 * Deletes a frame with its cels. Tags and placement bands that end on it
 * shrink (a range of that frame alone goes), spans that end on it are baked,
 * and spans running through it are derived again over the frames left.
 */
export function deleteFrameOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  if (document.frames.length <= 1) return opFailure('cannot delete the last frame');
  const frame = namedFrame(document, op, 'frameId');
  if (isOpFailure(frame)) return frame;
  const steps = stepsAroundDeletion(document, frame);
  if (typeof steps === 'string') return opFailure(steps);
  const cels = [...document.cels.values()].filter((cel) => cel.frameId === frame.id);
  steps.push(deleteFrameCommand(frame, document.frames.indexOf(frame), cels));
  recordSteps(target, steps, 'deleteFrame');
  return { ok: true, changed: 0 };
}

/** Everything that must change before the frame can go, in the order it is recorded. */
function stepsAroundDeletion(document: Document, frame: Frame): HistoryCommand[] | string {
  const remaining = document.frames.filter((candidate) => candidate !== frame);
  const tweenSteps = tweensWithoutFrame(document, frame.id, remaining);
  if (typeof tweenSteps === 'string') return tweenSteps;
  const steps = [...tagsWithoutFrame(document, frame.id), ...tweenSteps];
  const layers = bandsWithoutFrame(document, frame.id);
  if (layers !== document.layers) steps.push(setLayersCommand(document.layers, layers, 'deleteFrame'));
  return steps;
}
