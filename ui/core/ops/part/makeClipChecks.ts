import type { Document } from '../../document/document';
import { frameIdsBetween } from '../../document/frameRange';
import type { Layer } from '../../document/layer';
import { effectiveLocked, findClipBase } from '../../document/layerTree';

/**
 * Null when the moved layers may leave for a part over the range, else the
 * message for the first that may not: locked, clipped to a base that stays,
 * or a placement or a tween span that runs outside the range.
 */
export function makeClipRefusal(
  document: Document,
  moved: readonly Layer[],
  rangeIds: ReadonlySet<string>,
): string | null {
  const movedIds = new Set(moved.map((layer) => layer.id));
  const outsideRange = (ends: { fromFrameId: string; toFrameId: string }) =>
    frameIdsBetween(ends, document.frames).some((frameId) => !rangeIds.has(frameId));
  for (const layer of moved) {
    if (effectiveLocked(document, layer)) return `layer is locked: ${layer.name}`;
    const base = findClipBase(document, layer);
    if (base && !movedIds.has(base.id)) {
      return `"${layer.name}" is clipped to "${base.name}": include its clip base`;
    }
    if (layer.kind === 'clip' && layer.placement && outsideRange(layer.placement)) {
      return `placement "${layer.name}" runs outside the frame range: widen the range or setPlacement first`;
    }
  }
  for (const span of document.tweens) {
    if (!movedIds.has(span.layerId)) continue;
    if (outsideRange(span) || (span.loop && outsideRange(span.loop))) {
      return `tween span (tweenId=${span.id}) runs outside the frame range: bake it first`;
    }
  }
  return null;
}
