import { celEditRefusal } from '../document/celEditRefusal';
import type { Document } from '../document/document';
import type { Layer } from '../document/layer';
import { findLayer } from '../document/layerTree';
import { plainValueText } from '../document/plainValueText';
import { layerLockRefusal } from './layerLockRefusal';

/** The cel an op may write: its layer record and the resolved frame id. */
export interface CelTarget {
  layer: Layer;
  frameId: string;
}

/**
 * The layer and frame a pixel op writes, or the message that refuses them.
 * Without a frame id the first frame is meant. Locks, groups and the cel guard
 * come after the ids, so an unknown id is reported before anything else.
 */
export function checkCelTarget(document: Document, layerId: string, frameId?: string | null): CelTarget | string {
  const layer = findLayer(document, layerId);
  if (!layer) return `unknown layer: ${plainValueText(layerId)}`;
  const resolvedFrameId = frameId ?? document.frames[0]?.id;
  if (resolvedFrameId === undefined || !document.frames.some((frame) => frame.id === resolvedFrameId)) {
    return `unknown frame: ${plainValueText(frameId)}`;
  }
  const locked = layerLockRefusal(document, layer);
  if (locked) return locked;
  // A group holds no cels of its own: pixels written under its id would never be shown.
  if (layer.kind === 'group') return `a group holds no cels: ${layer.name}`;
  const refusal = celEditRefusal(document, layer.id, resolvedFrameId);
  if (refusal) return refusal;
  return { layer, frameId: resolvedFrameId };
}
