import { deleteLayerCommand } from '../document/layerCommands';
import type { Op } from './op';
import type { OpExecutor } from './opExecutors';
import type { OpFamily } from './opRegistry';
import { opFailure } from './opResult';
import type { OpTarget } from './opTarget';

/**
 * Stand-in layer executor for the engine's own tests, so that the engine's
 * recording, scoping and restoring can be seen before the real families land:
 * renameLayer is an unrecorded edit, deleteLayer a recorded step, and
 * setLayerVisible deletes the layer and then breaks off with an exception.
 */
function testLayerExecutor(target: OpTarget, op: Op) {
  const index = target.doc.layers.findIndex((layer) => layer.id === op.layerId);
  if (index < 0) return opFailure(`unknown layer: ${String(op.layerId)}`);
  const layer = target.doc.layers[index];
  if (op.op === 'renameLayer') {
    target.willEditInPlace?.(layer, target.doc.layers);
    layer.name = String(op.name);
    return { ok: true as const, changed: 0 };
  }
  target.apply(deleteLayerCommand(layer, index, []));
  if (op.op === 'setLayerVisible') throw new Error('broke off');
  return { ok: true as const, changed: 0, layerId: layer.id };
}

export const engineTestExecutors: ReadonlyMap<OpFamily, OpExecutor> = new Map([['layer', testLayerExecutor]]);
