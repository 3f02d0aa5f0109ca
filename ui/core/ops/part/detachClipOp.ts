import { addClipCommand } from '../../document/clipCommands';
import { compositeCommand } from '../../document/compositeCommand';
import { copyPart } from '../../document/copyPart';
import { setLayersCommand } from '../../document/snapshotCommands';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { findPlacementLayer } from './findPlacementLayer';
import { checkPartName } from './partName';

/** Gives one placement a copy of its part of its own. */
export function detachClipOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const found = findPlacementLayer(document, opField(op, 'layerId'));
  if (typeof found === 'string') return opFailure(found);
  const { layer, placement, clip } = found;
  const name = checkPartName(document.clips, opField(op, 'name'), `${clip.name} copy`);
  if (typeof name === 'string') return opFailure(name);
  const copy = copyPart(clip, name.name);
  const detached = { ...layer, placement: { ...placement, clipId: copy.id } };
  const after = document.layers.map((candidate) => (candidate === layer ? detached : candidate));
  target.apply(
    compositeCommand([addClipCommand(copy), setLayersCommand(document.layers, after, 'detachClip')], 'detachClip'),
  );
  return { ok: true, changed: 0, layerId: layer.id, clipId: copy.id };
}
