import { getCel } from '../core/document/cel';
import type { Document } from '../core/document/document';
import type { Layer } from '../core/document/layer';
import { descendantLayers, effectiveLocked, effectiveVisible, findLayer } from '../core/document/layerTree';
import { celLocked } from './editRefusals';

/** How many of the selected layer ids name layers of the document (ids of other documents do not count). */
export function selectedLayerCount(document: Document, selectedIds: readonly string[]): number {
  return new Set(selectedIds.filter((id) => findLayer(document, id))).size;
}

/**
 * The layer a press at (x, y) picks: the topmost visible, unlocked image
 * layer with a pixel there; null off the canvas or when there is none.
 */
export function layerAtPixel(document: Document, frameId: string, x: number, y: number): Layer | null {
  const { width, height, layers } = document;
  if (!Number.isInteger(x) || !Number.isInteger(y) || x < 0 || y < 0 || x >= width || y >= height) return null;
  for (let i = layers.length - 1; i >= 0; i--) {
    const layer = layers[i];
    if (layer.kind === 'group' || !effectiveVisible(document, layer) || effectiveLocked(document, layer)) continue;
    if ((getCel(document, layer.id, frameId)?.pixels[y * width + x] ?? 0) !== 0) return layer;
  }
  return null;
}

/**
 * The layers a move takes: the selected layers when at least two of them
 * exist, else the active layer; a group stands for the layers below it. Each
 * visible layer once, bottom to top, so that where they overlap the upper
 * layer's pixel is the one seen.
 */
export function moveTargetLayerIds(document: Document, selectedIds: readonly string[], activeId: string): string[] {
  const named = selectedLayerCount(document, selectedIds) >= 2 ? selectedIds : [activeId];
  const wanted = new Set<string>();
  for (const id of named) {
    const layer = findLayer(document, id);
    if (!layer) continue;
    if (layer.kind !== 'group') wanted.add(id);
    else for (const below of descendantLayers(document, id)) if (below.kind !== 'group') wanted.add(below.id);
  }
  return document.layers
    .filter((layer) => wanted.has(layer.id) && effectiveVisible(document, layer))
    .map((layer) => layer.id);
}

/** Every visible image layer, bottom to top: what a move of all layers takes. */
export function visibleImageLayerIds(document: Document): string[] {
  return document.layers
    .filter((layer) => layer.kind !== 'group' && effectiveVisible(document, layer))
    .map((layer) => layer.id);
}

/** The layers a move with the scope takes, and which of them a refused cel at the frame keeps still. */
export function moveLayers(
  document: Document,
  frameId: string,
  scope: 'active' | 'all' | 'auto',
  selectedIds: readonly string[],
  activeId: string,
): { movable: string[]; refused: string[] } {
  const targets = scope === 'all' ? visibleImageLayerIds(document) : moveTargetLayerIds(document, selectedIds, activeId);
  const refused = targets.filter((layerId) => celLocked(document, layerId, frameId));
  return { movable: targets.filter((layerId) => !refused.includes(layerId)), refused };
}
