import { childrenByParent, flattenLayerTree, layersById } from '../../document/flattenLayerTree';
import type { Layer } from '../../document/layer';
import { findLayer } from '../../document/layerTree';
import type { ParentKey } from '../../document/siblingLists';
import { setLayersCommand } from '../../document/snapshotCommands';
import { hasOpKey, opField, type Op } from '../op';
import { opFailure, type OpFailureResult, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { jsonValueText, plainValueText } from '../../document/plainValueText';
import { isOpFailure, namedLayer } from './layerParams';
import { layerSubtree } from './layerSubtree';

/** Where the layer goes: its present parent when none is given, the root for null, else a group. */
function targetParent(layers: readonly Layer[], layer: Layer, op: Op): ParentKey | OpFailureResult {
  if (!hasOpKey(op, 'parentId') || opField(op, 'parentId') === undefined) return layer.parentId;
  const parentId = opField(op, 'parentId');
  if (parentId === null) return undefined;
  const parent = typeof parentId === 'string' ? findLayer({ layers }, parentId) : undefined;
  if (!parent) return opFailure(`unknown parent: ${plainValueText(parentId)}`);
  if (parent.kind !== 'group') return opFailure(`parent is not a group: ${parent.id}`);
  return parent.id;
}

/** The position among the target's children, from the bottom: absent is 0, a fraction is cut toward zero. */
function targetPosition(op: Op): number | OpFailureResult {
  const to = opField(op, 'to');
  if (to === undefined) return 0;
  if (typeof to !== 'number' || Number.isNaN(to)) return opFailure(`to must be a number, got: ${jsonValueText(to)}`);
  return Math.trunc(to);
}

/** Whether two layer lists hold the same layers in the same order under the same parents. */
function sameStack(before: readonly Layer[], after: readonly Layer[]): boolean {
  return before.length === after.length && before.every((layer, index) => layer.id === after[index].id && layer.parentId === after[index].parentId);
}

/** Moves the layer, with its subtree, to a position among the children of its present or another parent; its present place again records nothing. */
export function moveLayerOp(target: OpTarget, op: Op): OpResult {
  const { layers } = target.doc;
  const layer = namedLayer(target.doc, op, 'layerId');
  if (isOpFailure(layer)) return layer;
  const parentId = targetParent(layers, layer, op);
  if (isOpFailure(parentId)) return parentId;
  if (parentId !== undefined && layerSubtree(target.doc, layer).some((member) => member.id === parentId)) {
    return opFailure('cannot move a layer into itself');
  }
  const to = targetPosition(op);
  if (isOpFailure(to)) return to;

  const children = childrenByParent(layers);
  const from = children.get(layer.parentId) ?? [];
  from.splice(from.indexOf(layer.id), 1);
  const into = children.get(parentId) ?? [];
  children.set(parentId, into);
  into.splice(Math.min(Math.max(to, 0), into.length), 0, layer.id);
  const after = flattenLayerTree(layersById(layers), children, new Map([[layer.id, parentId]]));
  if (sameStack(layers, after)) return { ok: true, changed: 0 };
  target.apply(setLayersCommand(layers, after, 'moveLayer'));
  return { ok: true, changed: 0 };
}
