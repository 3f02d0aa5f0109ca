import type { Placement } from '../core/document/clip';
import type { Document } from '../core/document/document';
import type { Layer } from '../core/document/layer';
import { placementDurationMismatches } from '../core/raster/placementTiming';
import type { LayerRow, PlacementRow } from './editorSnapshot';

/** The placement of a part layer as the layer panel shows it. */
export function placementView(document: Document, layer: Layer, placement: Placement): PlacementRow {
  const clip = document.clips.find((candidate) => candidate.id === placement.clipId);
  const fromIndex = document.frames.findIndex((frame) => frame.id === placement.fromFrameId);
  const toIndex = document.frames.findIndex((frame) => frame.id === placement.toFrameId);
  const ends = fromIndex >= 0 && toIndex >= 0;
  return {
    clipId: placement.clipId,
    clipName: clip?.name ?? '?',
    from: ends ? Math.min(fromIndex, toIndex) : -1,
    to: ends ? Math.max(fromIndex, toIndex) : -1,
    phase: placement.phase,
    repeat: placement.repeat,
    x: placement.x,
    y: placement.y,
    easing: placement.easing,
    hasPath: placement.path !== undefined,
    clipFrames: clip?.frames.length ?? 0,
    durationMismatch: placementDurationMismatches(document, layer).length,
  };
}

/**
 * The layers that have a lower sibling which is not clipped, found in one
 * pass over the list: a layer of thousands must not search below itself.
 */
function clippableLayerIds(layers: readonly Layer[]): Set<string> {
  const clippable = new Set<string>();
  const parentsWithBase = new Set<string | undefined>();
  for (const layer of layers) {
    if (parentsWithBase.has(layer.parentId)) clippable.add(layer.id);
    if (!layer.clipped) parentsWithBase.add(layer.parentId);
  }
  return clippable;
}

function layerRow(document: Document, layer: Layer, canClip: boolean): LayerRow {
  const { placement } = layer;
  return {
    id: layer.id,
    name: layer.name,
    visible: layer.visible,
    ...(layer.kind === 'group' ? { kind: 'group' } : {}),
    ...(layer.kind === 'clip' ? { kind: 'clip' } : {}),
    ...(layer.kind === 'clip' && placement ? { placement: placementView(document, layer, placement) } : {}),
    ...(layer.parentId !== undefined ? { parentId: layer.parentId } : {}),
    ...(layer.collapsed ? { collapsed: true } : {}),
    ...(layer.label !== undefined ? { label: layer.label } : {}),
    ...(layer.locked ? { locked: true } : {}),
    ...(layer.alphaLocked ? { alphaLocked: true } : {}),
    ...(layer.clipped ? { clipped: true } : {}),
    ...(canClip ? { canClip: true } : {}),
    ...(layer.outline ? { outline: { ...layer.outline } } : {}),
    opacity: layer.opacity ?? 1,
  };
}

/** The rows of the layers in the given order (the active frame's), fields only where they apply. */
export function layerRows(document: Document, ordered: readonly Layer[]): LayerRow[] {
  const clippable = clippableLayerIds(document.layers);
  return ordered.map((layer) => layerRow(document, layer, clippable.has(layer.id)));
}
