import { replaceCelsCommand } from '../../document/celCommands';
import { compositeCommand } from '../../document/compositeCommand';
import { childrenByParent, flattenLayerTree, layersById } from '../../document/flattenLayerTree';
import type { Layer } from '../../document/layer';
import { descendantLayers } from '../../document/layerTree';
import { newId } from '../../document/recordId';
import { setLayersCommand } from '../../document/snapshotCommands';
import type { Op } from '../op';
import { opFailure, type OpFailureResult, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { celsOfLayers } from './celsOfLayers';
import { idListParam, isOpFailure, optionalTextParam } from './layerParams';
import { mergedCels } from './mergedCels';
import { removeTweensOnLayers } from './removeTweensOnLayers';

/** The listed sibling layers in array order, or the failure that refuses the list. */
function mergeMembers(layers: readonly Layer[], op: Op): Layer[] | OpFailureResult {
  const ids = idListParam(op, 'layerIds');
  if (isOpFailure(ids)) return ids;
  if (ids.length === 0) return opFailure('no layers to merge');
  if (new Set(ids).size !== ids.length) return opFailure('duplicate layer in selection');
  const byId = layersById(layers);
  const unknown = ids.find((id) => typeof id !== 'string' || !byId.has(id));
  if (unknown !== undefined) return opFailure(`unknown layer: ${plainValueText(unknown)}`);
  const wanted = new Set(ids as string[]);
  const members = layers.filter((layer) => wanted.has(layer.id) && byId.get(layer.id) === layer);
  if (members.some((member) => member.parentId !== members[0].parentId)) {
    return opFailure('can only merge layers at the same level');
  }
  if (members.length === 1 && members[0].kind !== 'group') {
    return opFailure('select two or more layers (or one group) to merge');
  }
  return members;
}

/**
 * Flattens sibling layers (or one group) into one image layer in the top
 * member's place, replacing their cels and dropping the tween spans on them.
 */
export function mergeLayersOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const { layers } = document;
  const members = mergeMembers(layers, op);
  if (isOpFailure(members)) return members;
  const name = optionalTextParam(op, 'name');
  if (isOpFailure(name)) return name;

  const top = members[members.length - 1];
  const merged = members.flatMap((member) => [member, ...descendantLayers(document, member.id)]);
  const mergedIds = new Set(merged.map((layer) => layer.id));
  const result: Layer = { id: newId('layer'), name: name ?? top.name, visible: true, opacity: 1 };
  if (top.label !== undefined) result.label = top.label;
  if (top.parentId !== undefined) result.parentId = top.parentId;

  const byId = layersById(layers);
  byId.set(result.id, result);
  const children = childrenByParent(layers);
  const siblings = children.get(top.parentId)!;
  siblings.splice(siblings.indexOf(top.id), 1, result.id);
  const memberIds = new Set(members.map((member) => member.id));
  children.set(top.parentId, siblings.filter((id) => !memberIds.has(id)));
  const after = flattenLayerTree(byId, children);

  target.apply(
    compositeCommand(
      [
        ...removeTweensOnLayers(document, mergedIds),
        setLayersCommand(layers, after, 'mergeLayers'),
        replaceCelsCommand(celsOfLayers(document, mergedIds), mergedCels(document, merged, result.id), 'mergeLayers'),
      ],
      'mergeLayers',
    ),
  );
  return { ok: true, changed: 0, layerId: result.id };
}
