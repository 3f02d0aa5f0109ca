import { compositeCommand } from '../../document/compositeCommand';
import { syncFrameLayerOrdersCommand } from '../../document/frameLayerOrderCommands';
import type { HistoryCommand } from '../../document/historyCommand';
import { opName, type Op } from '../op';
import type { OpResult } from '../opResult';
import { unrecordedEditHooks, type OpTarget } from '../opTarget';
import { executeLayerOp } from './executeLayerOp';

/**
 * The layer family's executor. The op's step is caught instead of run, then
 * recorded together with bringing every frame's own layer order in line with
 * the new layer list, as one step named after the op, so a frame order never
 * names a removed layer and new layers find their place in it.
 */
export function runLayerOp(target: OpTarget, op: Op): OpResult {
  let kept: HistoryCommand | undefined;
  const capturing: OpTarget = {
    doc: target.doc,
    ...(target.clipId !== undefined && { clipId: target.clipId }),
    ...unrecordedEditHooks(target),
    apply(command) {
      kept = command;
    },
  };
  const result = executeLayerOp(capturing, op);
  if (result.ok && kept) target.apply(compositeCommand([kept, syncFrameLayerOrdersCommand()], opName(op)));
  return result;
}
