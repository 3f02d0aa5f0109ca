import { childrenByParent, flattenLayerTree, layersById } from '../../document/flattenLayerTree';
import { setLayersCommand } from '../../document/snapshotCommands';
import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { isOpFailure, namedGroup } from './layerParams';

/**
 * Dissolves the group: its children take its place in its parent, in their
 * order. The group's own visibility, opacity, lock, clipping and outline go with it.
 */
export function ungroupLayersOp(target: OpTarget, op: Op): OpResult {
  const { layers } = target.doc;
  const group = namedGroup(target.doc, op, 'groupId');
  if (isOpFailure(group)) return group;

  const children = childrenByParent(layers);
  const inside = children.get(group.id) ?? [];
  const siblings = children.get(group.parentId)!;
  siblings.splice(siblings.indexOf(group.id), 1, ...inside);
  children.delete(group.id);
  const after = flattenLayerTree(layersById(layers), children, new Map(inside.map((id) => [id, group.parentId])));
  target.apply(setLayersCommand(layers, after, 'ungroupLayers'));
  return { ok: true, changed: 0 };
}
