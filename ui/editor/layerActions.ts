import { createCel, getCel } from '../core/document/cel';
import { compositeCommand } from '../core/document/compositeCommand';
import type { Layer, LayerOutline } from '../core/document/layer';
import { addLayerCommand, moveLayerCommand } from '../core/document/layerCommands';
import { childLayers, findLayer } from '../core/document/layerTree';
import { pixelDeltaCommand } from '../core/document/pixelCommands';
import { newId } from '../core/document/recordId';
import type { Op } from '../core/ops/op';
import { rederiveTweensForCel } from '../core/ops/rederiveTweensForCel';
import { defaultLayerOutline, isValidLayerOutline } from '../core/raster/layerOutline';
import type { EditingContext } from './editingContext';
import { celLocked } from './editRefusals';
import { topLevelIndexAbove } from './topLevelIndexAbove';

/** The outline a layer had before a live preview began changing it. */
interface OutlineBeforePreview {
  layerId: string;
  outline: LayerOutline | undefined;
}

/**
 * The layer actions: creating, deleting, ordering, grouping and merging
 * layers and changing their properties. Visibility, locks, opacity, the name
 * and folding are edited in place without an undo step: the document and its
 * dirty mark change, the undo list does not.
 */
export class LayerActions {
  private outlinePreview: OutlineBeforePreview | null = null;

  constructor(private readonly context: EditingContext) {}

  /** A new empty layer above the active one, named with the next layer number; it becomes active. */
  addLayer(): void {
    const layer = this.newLayer();
    this.context.runCommand(addLayerCommand(layer, [], this.newLayerIndex()));
    this.context.setActiveLayer(layer.id);
  }

  /** A new group beside the active layer, inside the same group; it becomes active. */
  addGroup(): void {
    const parentId = this.activeLayer()?.parentId ?? null;
    this.runAndActivate({ op: 'addLayer', kind: 'group', parentId });
  }

  /**
   * A new layer holding the active cel's selected pixels, above the active
   * layer; "cut" also clears them from the source unless that cel may not be
   * edited. Nothing without a selection, an active cel or a selected pixel.
   */
  layerFromSelection(mode: 'copy' | 'cut'): void {
    const { context } = this;
    context.endStroke();
    const mask = context.selectionMask();
    const { document, activeLayerId, activeFrameId } = context;
    const source = getCel(document, activeLayerId, activeFrameId);
    if (!mask || !source) return;
    const pixels = new Uint8Array(source.pixels.length);
    const taken: number[] = [];
    for (const { x, y } of mask.points) {
      const at = y * document.width + x;
      if (source.pixels[at] === 0) continue;
      pixels[at] = source.pixels[at];
      taken.push(at);
    }
    if (taken.length === 0) return;

    const layer = this.newLayer();
    const add = addLayerCommand(layer, [createCel(layer.id, activeFrameId, pixels)], this.newLayerIndex());
    if (mode === 'cut' && !celLocked(document, activeLayerId, activeFrameId)) {
      const before = taken.map((at) => source.pixels[at]);
      const clear = pixelDeltaCommand(activeLayerId, activeFrameId, taken, before, new Uint8Array(taken.length));
      add.do(document);
      clear.do(document);
      // Tween spans that read the cut cel follow it in the same step.
      const spans = rederiveTweensForCel(document, activeLayerId, activeFrameId);
      for (const step of spans) step.do(document);
      context.pushApplied(compositeCommand([add, clear, ...spans], 'layerViaCut'));
    } else {
      context.runCommand(add);
    }
    context.setActiveLayer(layer.id);
  }

  /** Deletes the layer with what is inside it; the last layer stays. An active layer deleted passes on to the one at its place. */
  deleteLayer(layerId: string): void {
    const { document } = this.context;
    const layer = findLayer(document, layerId);
    if (!layer || document.layers.length <= 1) return;
    const index = document.layers.indexOf(layer);
    const wasActive = this.context.activeLayerId === layerId;
    if (!this.context.runOp({ op: 'deleteLayer', layerId }).ok || !wasActive) return;
    const { layers } = this.context.document;
    const next = layers[index] ?? layers.at(-1);
    if (next) this.context.setActiveLayer(next.id);
  }

  duplicateLayer(layerId: string): void {
    this.runAndActivate({ op: 'duplicateLayer', layerId });
  }

  /**
   * Moves the layer one place up or down among its siblings: a swap with the
   * neighbouring entry when that is a plain sibling, else the move of the
   * layer with its subtree, so a group never loses its members.
   */
  moveLayer(layerId: string, direction: 'up' | 'down'): void {
    const { document } = this.context;
    const layer = findLayer(document, layerId);
    if (!layer) return;
    const siblings = childLayers(document, layer.parentId);
    const position = siblings.indexOf(layer);
    const to = direction === 'up' ? position + 1 : position - 1;
    const neighbour = siblings[to];
    if (!neighbour) return;
    const index = document.layers.indexOf(layer);
    const other = document.layers.indexOf(neighbour);
    const plainSwap =
      Math.abs(other - index) === 1 && layer.kind !== 'group' && neighbour.kind !== 'group';
    if (plainSwap) this.context.runCommand(moveLayerCommand(index, other));
    else this.context.runOp({ op: 'moveLayer', layerId, to });
  }

  setFrameLayerOrder(frameId: string, order: readonly string[] | null): boolean {
    return this.context.runOp({ op: 'setFrameLayerOrder', frameId, order }).ok;
  }

  toggleLayerVisibility(layerId: string): void {
    const layer = findLayer(this.context.document, layerId);
    if (layer) this.context.runOp({ op: 'setLayerVisible', layerId, visible: !layer.visible });
  }

  toggleLayerLocked(layerId: string): void {
    const layer = findLayer(this.context.document, layerId);
    if (layer) this.context.runOp({ op: 'setLayerLocked', layerId, locked: layer.locked !== true });
  }

  /** Groups hold no pixels, so they take no alpha lock. */
  toggleLayerAlphaLocked(layerId: string): void {
    const layer = findLayer(this.context.document, layerId);
    if (layer && layer.kind !== 'group') {
      this.context.runOp({ op: 'setLayerAlphaLocked', layerId, alphaLocked: layer.alphaLocked !== true });
    }
  }

  toggleLayerClipped(layerId: string): void {
    const layer = findLayer(this.context.document, layerId);
    if (layer) this.context.runOp({ op: 'setLayerClipped', layerId, clipped: layer.clipped !== true });
  }

  /** Kept within 0.1..1; an unchanged value marks nothing. */
  setLayerOpacity(layerId: string, opacity: number): void {
    const layer = findLayer(this.context.document, layerId);
    const kept = Math.min(Math.max(opacity, 0.1), 1);
    if (layer && layer.opacity !== kept) this.context.runOp({ op: 'setLayerOpacity', layerId, opacity: kept });
  }

  /**
   * Live: shows the outline with the patch (null: none) without a step, as
   * a slider drags. Final: records the change as one step from the outline
   * the layer had before the live preview began.
   */
  setLayerOutline(layerId: string, patch: Partial<LayerOutline> | null, live = false): void {
    const { context } = this;
    const layer = findLayer(context.document, layerId);
    if (live) {
      if (!layer) return;
      if (this.outlinePreview?.layerId !== layerId) {
        this.outlinePreview = { layerId, outline: layer.outline && { ...layer.outline } };
      }
      if (patch === null) delete layer.outline;
      else {
        const outline = { ...defaultLayerOutline, ...layer.outline, ...patch };
        if (!isValidLayerOutline(outline, context.document.palette.colors.length)) return;
        layer.outline = outline;
      }
      context.history.touch();
      context.refresh();
      return;
    }
    if (layer && this.outlinePreview?.layerId === layerId) {
      const { outline } = this.outlinePreview;
      if (outline) layer.outline = outline;
      else delete layer.outline;
    }
    this.outlinePreview = null;
    context.runOp({ op: 'setLayerOutline', layerId, outline: patch });
  }

  /** The name is kept as typed. */
  renameLayer(layerId: string, name: string): void {
    this.context.runOp({ op: 'renameLayer', layerId, name });
  }

  groupLayers(layerIds: readonly string[]): void {
    if (layerIds.length > 0) this.runAndActivate({ op: 'groupLayers', layerIds });
  }

  ungroupLayers(groupId: string): void {
    this.context.runOp({ op: 'ungroupLayers', groupId });
  }

  mergeLayers(layerIds: readonly string[]): void {
    if (layerIds.length > 0) this.runAndActivate({ op: 'mergeLayers', layerIds });
  }

  setLayerLabel(layerId: string, label: string | null): void {
    this.context.runOp({ op: 'setLayerLabel', layerId, label });
  }

  toggleLayerCollapsed(groupId: string): void {
    const group = findLayer(this.context.document, groupId);
    if (group) this.context.runOp({ op: 'setLayerCollapsed', groupId, collapsed: group.collapsed !== true });
  }

  private activeLayer(): Layer | undefined {
    return findLayer(this.context.document, this.context.activeLayerId);
  }

  /** A new top-level image layer record named "Layer {n}". */
  private newLayer(): Layer {
    return { id: newId('layer'), name: `Layer ${this.context.nextLayerNumber()}`, visible: true, opacity: 1 };
  }

  /** Directly above the active layer, or above the whole group it belongs to: the new layer stands at the top level. */
  private newLayerIndex(): number {
    return topLevelIndexAbove(this.context.document, this.context.activeLayerId);
  }

  /** Runs the op; the layer it made or addressed becomes active. */
  private runAndActivate(op: Op): void {
    const result = this.context.runOp(op);
    if (result.ok && typeof result.layerId === 'string') this.context.setActiveLayer(result.layerId);
  }
}

/** The layer actions as the editor offers them. */
export const layerMembers = [
  'addLayer',
  'addGroup',
  'layerFromSelection',
  'deleteLayer',
  'duplicateLayer',
  'moveLayer',
  'setFrameLayerOrder',
  'toggleLayerVisibility',
  'toggleLayerLocked',
  'toggleLayerAlphaLocked',
  'toggleLayerClipped',
  'setLayerOpacity',
  'setLayerOutline',
  'renameLayer',
  'groupLayers',
  'ungroupLayers',
  'mergeLayers',
  'setLayerLabel',
  'toggleLayerCollapsed',
] as const satisfies readonly (keyof LayerActions)[];
