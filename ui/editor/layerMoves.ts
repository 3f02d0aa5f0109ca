import { compositeCommand } from '../core/document/compositeCommand';
import type { Document } from '../core/document/document';
import { layerOrderRuleFrame, layersInFrameOrder } from '../core/document/frameLayerOrder';
import type { Layer } from '../core/document/layer';
import { moveInLayerOrder } from '../core/document/layerOrderMove';
import { ancestorGroups, findLayer } from '../core/document/layerTree';
import { collectingTarget, type CollectingTarget } from '../core/ops/collectingTarget';
import { executeOp } from '../core/ops/executeOp';
import type { Op } from '../core/ops/op';
import type { EditingContext } from './editingContext';

/** One layer of a group move after the anchor: where it goes beside the layer placed just before it. */
interface SpreadStep {
  /** Its position in the given list. */
  index: number;
  /** The position in the given list of the layer it is placed beside. */
  besideIndex: number;
  side: 'below' | 'above';
}

/**
 * The order in which the layers of a group move are placed around the
 * anchor: those listed before it, nearest first, each below the one placed
 * before it; then those listed after it, nearest first, each above. The
 * given order comes out bottom to top.
 */
function spreadFromAnchor(count: number, anchorIndex: number): SpreadStep[] {
  const steps: SpreadStep[] = [];
  for (let index = anchorIndex - 1; index >= 0; index--) steps.push({ index, besideIndex: index + 1, side: 'below' });
  for (let index = anchorIndex + 1; index < count; index++) steps.push({ index, besideIndex: index - 1, side: 'above' });
  return steps;
}

const parentKey = (layer: Layer): string | null => layer.parentId ?? null;

/** The place beside the reference layer among the parent's children, counted from the bottom without the layer itself. */
function placeBeside(
  ordered: readonly Layer[],
  layerId: string,
  besideId: string,
  side: 'below' | 'above',
  parentId: string | null,
): number {
  const siblings = ordered.filter((layer) => parentKey(layer) === parentId && layer.id !== layerId);
  const at = siblings.findIndex((layer) => layer.id === besideId);
  return side === 'below' ? at : at + 1;
}

/** Runs ops against a target that applies and keeps their steps; the first failure's message, or null. */
function runAll(target: CollectingTarget, ops: readonly (Op | null)[]): string | null {
  for (const op of ops) {
    if (!op) continue;
    const result = executeOp(target, op);
    if (!result.ok) return result.error;
  }
  return null;
}

/**
 * Dragging layers to another place in the layer list: one layer, or several
 * selected layers together as one undo step that keeps them in their
 * order; and copying them there the same way. While a frame declares the
 * stacking order, a layer moved among its own siblings is moved in that
 * order, which is what the user sees.
 */
export class LayerMoves {
  constructor(private readonly context: EditingContext) {}

  /** Moves the layer (or, with several selected ids, all of them around it) to `to` among the parent's children. */
  moveLayerTo(layerId: string, to: number, parentId: string | null = null, selectedIds?: readonly string[]): void {
    this.context.endStroke();
    if (selectedIds && selectedIds.length > 1) {
      this.moveTogether(layerId, to, parentId, selectedIds);
      return;
    }
    const op = this.placementOp(this.context.document, layerId, to, parentId);
    if (op) this.context.runOp(op);
  }

  /**
   * Copies the layer (or the selected layers, placed around it in their
   * order) to `index` under the parent as one undo step; the error that
   * stopped it, with nothing changed, or null.
   */
  copyLayerTo(layerId: string, index: number, parentId: string | null, selectedIds?: readonly string[]): string | null {
    this.context.endStroke();
    const copied = selectedIds && selectedIds.length > 1 ? selectedIds : [layerId];
    const anchorIndex = copied.indexOf(layerId);
    if (anchorIndex < 0) return `unknown layer: ${layerId}`;
    const target = collectingTarget(this.context.document);
    const copies = new Map<number, string>();
    const copy = (position: number): string | { error: string } => {
      const result = executeOp(target, { op: 'duplicateLayer', layerId: copied[position] });
      if (!result.ok) return { error: result.error };
      copies.set(position, result.layerId as string);
      return result.layerId as string;
    };

    const anchorCopy = copy(anchorIndex);
    let error =
      typeof anchorCopy === 'string'
        ? runAll(target, [{ op: 'moveLayer', layerId: anchorCopy, to: index, parentId }])
        : anchorCopy.error;
    for (const step of spreadFromAnchor(copied.length, anchorIndex)) {
      if (error !== null) break;
      const made = copy(step.index);
      if (typeof made !== 'string') {
        error = made.error;
        break;
      }
      const to = placeBeside(target.doc.layers, made, copies.get(step.besideIndex)!, step.side, parentId);
      error = runAll(target, [{ op: 'moveLayer', layerId: made, to, parentId }]);
    }
    return this.settle(target, error, 'copyLayerTo');
  }

  /**
   * The op that puts the layer at `to` among the parent's children: in the
   * ruling frame order when it already stands under that parent and a frame
   * declares one (null when nothing would change), else a move in the list.
   */
  private placementOp(document: Document, layerId: string, to: number, parentId: string | null): Op | null {
    const layer = findLayer(document, layerId);
    const frameId = this.context.activeFrameId;
    const ruling = layerOrderRuleFrame(document, frameId);
    if (layer && ruling && parentKey(layer) === parentId) {
      const order = moveInLayerOrder(layersInFrameOrder(document, frameId), layerId, to);
      return order && { op: 'setFrameLayerOrder', frameId: ruling.id, order };
    }
    return { op: 'moveLayer', layerId, to, parentId };
  }

  /** The selected layers that exist go around the dragged one; nothing when it is not among them or they would go into themselves. */
  private moveTogether(layerId: string, to: number, parentId: string | null, selectedIds: readonly string[]): void {
    const document = this.context.document;
    const moved = [...new Set(selectedIds)].filter((id) => findLayer(document, id));
    const anchorIndex = moved.indexOf(layerId);
    if (anchorIndex < 0) return;
    if (parentId !== null) {
      const into = [parentId, ...ancestorGroups(document, parentId).map((group) => group.id)];
      if (into.some((id) => moved.includes(id))) return;
    }
    const target = collectingTarget(document);
    const frameId = this.context.activeFrameId;
    let error = runAll(target, [this.placementOp(document, layerId, to, parentId)]);
    for (const step of spreadFromAnchor(moved.length, anchorIndex)) {
      if (error !== null) break;
      const id = moved[step.index];
      const besideId = moved[step.besideIndex];
      const layer = findLayer(document, id)!;
      if (parentKey(layer) !== parentId) {
        const index = placeBeside(document.layers, id, besideId, step.side, parentId);
        error = runAll(target, [{ op: 'moveLayer', layerId: id, to: index, parentId }]);
        if (error !== null || !layerOrderRuleFrame(document, frameId)) continue;
      }
      const index = placeBeside(layersInFrameOrder(document, frameId), id, besideId, step.side, parentId);
      error = runAll(target, [this.placementOp(document, id, index, parentId)]);
    }
    this.settle(target, error, 'moveLayers');
  }

  /** One step of everything collected, or, after a failure, the document put back as it was. */
  private settle(target: CollectingTarget, error: string | null, name: string): string | null {
    if (error !== null) {
      target.undoCollected();
      this.context.refresh();
      return error;
    }
    if (target.collected.length > 0) this.context.pushApplied(compositeCommand(target.collected, name));
    return null;
  }
}

/** The layer moves as the editor offers them. */
export const layerMoveMembers = [
  'moveLayerTo',
  'copyLayerTo',
] as const satisfies readonly (keyof LayerMoves)[];
