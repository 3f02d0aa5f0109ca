import type { Document, Frame } from './document';
import type { Layer } from './layer';
import { applyLayerOrder } from './layerOrder';

/** A document or a part: frames that may declare orders of a layer list. */
type FramedLayers = Pick<Document, 'layers' | 'frames'>;

/**
 * The frame whose declared order rules the given frame: the nearest frame at
 * or before it that declares one. Null before the first declaration and for
 * a frame that is not there.
 */
export function layerOrderRuleFrame(holder: Pick<Document, 'frames'>, frameId: string): Frame | null {
  const index = holder.frames.findIndex((frame) => frame.id === frameId);
  for (let at = index; at >= 0; at--) {
    if (holder.frames[at].layerOrder !== undefined) return holder.frames[at];
  }
  return null;
}

export function frameLayerOrder(holder: Pick<Document, 'frames'>, frameId: string): string[] | null {
  return layerOrderRuleFrame(holder, frameId)?.layerOrder ?? null;
}

/** The layers in the order the frame is drawn in; the document's own list when nothing restacks them. */
export function layersInFrameOrder(holder: FramedLayers, frameId: string): Layer[] {
  return applyLayerOrder(holder.layers, frameLayerOrder(holder, frameId));
}

/**
 * The holder itself when the frame's order changes nothing, else a shallow
 * copy whose layers are in that frame's order (every other field shared).
 */
export function withFrameLayerOrder<T extends FramedLayers>(holder: T, frameId: string): T {
  const layers = layersInFrameOrder(holder, frameId);
  return layers === holder.layers ? holder : { ...holder, layers };
}

export function hasFrameLayerOrders(holder: Pick<Document, 'frames'>): boolean {
  return holder.frames.some((frame) => frame.layerOrder !== undefined);
}
