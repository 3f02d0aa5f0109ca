import { canClip } from '../../document/layerTree';
import { setLayersCommand } from '../../document/snapshotCommands';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { booleanParam, isOpFailure, namedLayer } from './layerParams';
import { layersWithEdit } from './layersWithEdit';

/** Clips the layer to the layer below it, or stops clipping; the same state again records nothing. */
export function setLayerClippedOp(target: OpTarget, op: Op): OpResult {
  const { layers } = target.doc;
  const layer = namedLayer(target.doc, op, 'layerId');
  if (isOpFailure(layer)) return layer;
  const clipped = booleanParam(op, 'clipped');
  if (isOpFailure(clipped)) return clipped;
  if (clipped && !canClip(target.doc, layer)) return opFailure(`no layer below to clip to: ${layer.name}`);
  if ((layer.clipped === true) === clipped) return { ok: true, changed: 0 };

  const after = layersWithEdit(layers, layer, (copy) => {
    if (clipped) copy.clipped = true;
    else delete copy.clipped;
  });
  target.apply(setLayersCommand(layers, after, 'setLayerClipped'));
  return { ok: true, changed: 0 };
}
