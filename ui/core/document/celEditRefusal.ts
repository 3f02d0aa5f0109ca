import type { Document } from './document';
import { tweenForDerivedCel } from './frameRange';

/**
 * Why the pixels of a cel may not be edited, or null. A placement layer's
 * pixels belong to its part, and a tween-derived cel's pixels to its span.
 * An unknown layer id gives no refusal here: callers check ids first.
 */
export function celEditRefusal(
  document: Pick<Document, 'layers' | 'frames' | 'tweens'>,
  layerId: string,
  frameId: string,
): string | null {
  const layer = document.layers.find((candidate) => candidate.id === layerId);
  if (layer?.kind === 'clip') {
    const clipId = layer.placement?.clipId ?? '?';
    return (
      `placement cels are pixel-locked (clipId=${clipId}): ` +
      'draw inside the part by passing clipId, or bakePlacement first'
    );
  }
  const span = tweenForDerivedCel(document, layerId, frameId);
  if (span) return `tween-derived cel (tweenId=${span.id}): bake the span first`;
  return null;
}
