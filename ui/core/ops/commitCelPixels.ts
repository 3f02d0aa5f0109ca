import { getCel } from '../document/cel';
import { compositeCommand } from '../document/compositeCommand';
import type { Cel, Document } from '../document/document';
import type { HistoryCommand } from '../document/historyCommand';
import { frameIdsBetween } from '../document/frameRange';
import { findLayer } from '../document/layerTree';
import type { Rect } from '../document/rect';
import type { TweenSpan } from '../document/tweenSpan';
import { clipRectToCanvas } from '../raster/clipRectToCanvas';
import { tweenSourceImageIds, tweenSourcePixels } from '../raster/tweenSource';
import type { RowExtents } from '../raster/rowExtents';
import { copyArea, forEachAreaRow, type CanvasArea } from './canvasArea';
import type { OpTarget } from './opTarget';
import { pixelDiffCommand } from './pixelDiffCommand';
import { rederiveTweenSpan } from './rederiveTweenSpan';

/** Under alpha lock nothing is painted onto transparency and no opaque pixel is erased. */
function alphaLocked(before: Uint8Array, after: Uint8Array, area: CanvasArea): Uint8Array {
  const kept = after.slice();
  forEachAreaRow(area, (start, end) => {
    for (let i = start; i < end; i++) {
      if (before[i] === 0) kept[i] = 0;
      else if (kept[i] === 0) kept[i] = before[i];
    }
  });
  return kept;
}

/** The cel's whole new image: its own pixels with those of the area drawn in. */
function wholeImage(before: Uint8Array, drawn: Uint8Array, area: CanvasArea): Uint8Array {
  const whole = before.slice();
  copyArea(drawn, whole, area);
  return whole;
}

/**
 * Whether a cel that is not stored yet is one the span reads: its layer's
 * cel at the span's source frame or inside its loop range. A span whose
 * source cel was cleared must still follow the first drawing made there.
 */
function spanReadsNewCel(document: Document, span: TweenSpan, cel: Cel): boolean {
  if (span.layerId !== cel.layerId || getCel(document, cel.layerId, cel.frameId)) return false;
  if (span.fromFrameId === cel.frameId) return true;
  return span.loop !== undefined && frameIdsBetween(span.loop, document.frames).includes(cel.frameId);
}

/** A rectangle a drawing wrote in, with the written piece of each of its rows when it knows them. */
export type DrawnArea = Rect | { rect: Rect; rows: RowExtents };

/**
 * The one road by which pixel ops write a cel: honours the layer's alpha
 * lock, records the changed pixels together with the re-derived frames of
 * every span that reads the cel's image as one step, and answers how many
 * pixels changed (nothing is recorded when none did). An op that drew in a
 * part of the cel only names that rectangle, or that piece of each of its
 * rows (null when it drew nothing), so the commit costs what the op drew,
 * not what the cel holds: `newPixels` is read inside that area only, and the
 * cel's own pixels stand outside it.
 */
export function commitCelPixels(
  target: OpTarget,
  cel: Cel,
  newPixels: Uint8Array,
  drawnIn: DrawnArea | null = { x: 0, y: 0, w: target.doc.width, h: target.doc.height },
): number {
  const document = target.doc;
  const drawnRect = drawnIn && ('rows' in drawnIn ? drawnIn.rect : drawnIn);
  const rect = drawnRect && clipRectToCanvas(drawnRect, document.width, document.height);
  if (!drawnIn || !rect) return 0;
  const area: CanvasArea = { width: document.width, rect, ...('rows' in drawnIn && { rows: drawnIn.rows }) };
  const layer = findLayer(document, cel.layerId);
  const drawn = layer?.alphaLocked ? alphaLocked(cel.pixels, newPixels, area) : newPixels;
  const diff = pixelDiffCommand(cel.layerId, cel.frameId, cel.pixels, drawn, area);
  if (!diff) return 0;
  const steps: HistoryCommand[] = [diff.command];
  let after: Uint8Array | undefined;
  for (const span of document.tweens) {
    const readsNewCel = spanReadsNewCel(document, span, cel);
    if (!readsNewCel && !tweenSourceImageIds(document, span).has(cel.imageId)) continue;
    after ??= wholeImage(cel.pixels, drawn, area);
    const startsHere = readsNewCel
      ? span.fromFrameId === cel.frameId
      : getCel(document, span.layerId, span.fromFrameId)?.imageId === cel.imageId;
    const source = startsHere ? after : tweenSourcePixels(document, span);
    const overrides = readsNewCel ? new Map([[cel.frameId, after]]) : null;
    const spanSteps = rederiveTweenSpan(document, span, source, document.frames, overrides, {
      imageId: cel.imageId,
      pixels: after,
    });
    if (typeof spanSteps !== 'string') steps.push(...spanSteps);
  }
  target.apply(steps.length === 1 ? diff.command : compositeCommand(steps, 'pixelDelta+tween'));
  return diff.count;
}
