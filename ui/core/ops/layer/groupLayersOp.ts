import { childrenByParent, flattenLayerTree, layersById } from '../../document/flattenLayerTree';
import type { Layer } from '../../document/layer';
import { newId } from '../../document/recordId';
import { setLayersCommand } from '../../document/snapshotCommands';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { idListParam, isOpFailure, optionalTextParam } from './layerParams';

/**
 * Puts sibling layers into a new group that takes the lowest member's place;
 * the members keep their order inside it, and siblings that stood between
 * them stay outside, above the group.
 */
export function groupLayersOp(target: OpTarget, op: Op): OpResult {
  const { layers } = target.doc;
  const ids = idListParam(op, 'layerIds');
  if (isOpFailure(ids)) return ids;
  if (ids.length === 0) return opFailure('no layers to group');
  const byId = layersById(layers);
  if (ids.some((id) => typeof id !== 'string' || !byId.has(id))) return opFailure('unknown layer in selection');
  const wanted = new Set(ids as string[]);
  const members = layers.filter((layer) => wanted.has(layer.id) && byId.get(layer.id) === layer);
  const parentId = members[0].parentId;
  if (members.some((member) => member.parentId !== parentId)) {
    return opFailure('can only group layers at the same level');
  }
  const name = optionalTextParam(op, 'name');
  if (isOpFailure(name)) return name;

  const group: Layer = { id: newId('layer'), name: name ?? 'Group', visible: true, opacity: 1, kind: 'group' };
  if (parentId !== undefined) group.parentId = parentId;
  byId.set(group.id, group);
  const memberIds = members.map((member) => member.id);
  const children = childrenByParent(layers);
  const siblings = children.get(parentId)!;
  siblings.splice(siblings.indexOf(memberIds[0]), 1, group.id);
  children.set(parentId, siblings.filter((id) => !wanted.has(id)));
  children.set(group.id, memberIds);
  const after = flattenLayerTree(byId, children, new Map(memberIds.map((id) => [id, group.id])));
  target.apply(setLayersCommand(layers, after, 'groupLayers'));
  return { ok: true, changed: 0, layerId: group.id };
}
