import { removeCelsCommand } from '../../document/celCommands';
import { compositeCommand } from '../../document/compositeCommand';
import { deleteLayerCommand } from '../../document/layerCommands';
import { setLayersCommand } from '../../document/snapshotCommands';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { celsOfLayers } from './celsOfLayers';
import { isOpFailure, namedLayer } from './layerParams';
import { layerSubtree } from './layerSubtree';
import { removeTweensOnLayers } from './removeTweensOnLayers';

/** Removes the layer with its subtree, their cels and the tween spans on them. Locks do not hold it back. */
export function deleteLayerOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const layer = namedLayer(document, op, 'layerId');
  if (isOpFailure(layer)) return layer;
  const subtree = layerSubtree(document, layer);
  if (subtree.length === document.layers.length) return opFailure('cannot delete the last image layer');

  const ids = new Set(subtree.map((member) => member.id));
  const cels = celsOfLayers(document, ids);
  const removal =
    subtree.length === 1
      ? [deleteLayerCommand(layer, document.layers.indexOf(layer), cels)]
      : [
          setLayersCommand(
            document.layers,
            document.layers.filter((candidate) => !ids.has(candidate.id)),
            'deleteLayer',
          ),
          removeCelsCommand(cels),
        ];
  const steps = [...removeTweensOnLayers(document, ids), ...removal];
  target.apply(steps.length === 1 ? steps[0] : compositeCommand(steps, 'deleteLayer'));
  return { ok: true, changed: 0 };
}
