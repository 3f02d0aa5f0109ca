import type { Document } from '../../document/document';
import type { LayerOutline } from '../../document/layer';
import { layerTreeIndex } from '../../document/layerTreeIndex';
import { describePlacement, type PlacementRow } from './describePlacement';

export interface LayerRow {
  id: string;
  name: string;
  visible: boolean;
  effectiveVisible: boolean;
  kind: 'image' | 'group' | 'clip';
  parentId: string | null;
  collapsed: boolean;
  label: string | null;
  locked: boolean;
  effectiveLocked: boolean;
  alphaLocked: boolean;
  clipped: boolean;
  clipBaseId: string | null;
  opacity: number;
  outline: LayerOutline | null;
  placement: PlacementRow | null;
}

/** Every layer of the document (or of a part's view) in array order, with its state as it takes effect. */
export function describeLayers(document: Pick<Document, 'layers' | 'frames'>): LayerRow[] {
  const tree = layerTreeIndex(document);
  return document.layers.map((layer) => ({
    id: layer.id,
    name: layer.name,
    visible: layer.visible,
    effectiveVisible: tree.effectiveVisible(layer),
    kind: layer.kind ?? 'image',
    parentId: layer.parentId ?? null,
    collapsed: layer.collapsed ?? false,
    label: layer.label ?? null,
    locked: layer.locked ?? false,
    effectiveLocked: tree.effectiveLocked(layer),
    alphaLocked: layer.alphaLocked ?? false,
    clipped: layer.clipped ?? false,
    clipBaseId: tree.findClipBase(layer)?.id ?? null,
    opacity: layer.opacity,
    outline: layer.outline ? { ...layer.outline } : null,
    placement:
      layer.kind === 'clip' && layer.placement ? describePlacement(layer.placement, document.frames) : null,
  }));
}
