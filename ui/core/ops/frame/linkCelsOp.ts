import { blankPixels, getCel } from '../../document/cel';
import type { Document } from '../../document/document';
import type { HistoryCommand } from '../../document/historyCommand';
import { celImageSwapCommand, type CelImage, type CelImageSwap } from '../../document/pixelCommands';
import { newId } from '../../document/recordId';
import { checkCelTarget } from '../checkCelTarget';
import { isOpFailure, namedLayer } from '../layer/layerParams';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { rederiveTweenSpan } from '../rederiveTweenSpan';
import { givenParam, unknownListedFrame } from './frameParams';
import { recordSteps } from './recordSteps';

/**
 * Links the layer's cels at the listed frames to the image of the source
 * frame's cel (the first listed unless named). Spans starting on a relinked
 * frame are derived again from the source drawing in the same step.
 */
export function linkCelsOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const layer = namedLayer(document, op, 'layerId');
  if (isOpFailure(layer)) return layer;
  const listed = opField(op, 'frameIds');
  if (!Array.isArray(listed) || listed.length < 2) return opFailure('linkCels needs at least 2 frameIds');
  const unknown = unknownListedFrame(document, listed);
  if (unknown) return unknown;
  const frameIds = listed as string[];
  const sourceFrameId = givenParam(op, 'sourceFrameId') ? opField(op, 'sourceFrameId') : frameIds[0];
  const unknownSource = unknownListedFrame(document, [sourceFrameId]);
  if (unknownSource) return unknownSource;
  for (const frameId of [...frameIds, sourceFrameId as string]) {
    const refusal = checkCelTarget(document, layer.id, frameId);
    if (typeof refusal === 'string') return opFailure(refusal);
  }

  const source = imageAt(document, layer.id, sourceFrameId as string);
  const swaps: CelImageSwap[] = [];
  for (const frameId of new Set(frameIds)) {
    if (frameId === sourceFrameId) continue;
    const present = imageAt(document, layer.id, frameId);
    if (present.imageId !== source.imageId) swaps.push({ frameId, before: present, after: source });
  }
  if (swaps.length === 0) return { ok: true, changed: 0 };
  // A source frame without a cel gets one, in the same step, so the linked frames share its image.
  const stored = getCel(document, layer.id, sourceFrameId as string);
  const sourceSwap = stored ? [] : [{ frameId: sourceFrameId as string, before: source, after: source }];
  const steps: HistoryCommand[] = [celImageSwapCommand('linkCels', layer.id, [...sourceSwap, ...swaps])];
  const relinked = new Set(swaps.map((swap) => swap.frameId));
  for (const span of document.tweens) {
    if (span.layerId !== layer.id || !relinked.has(span.fromFrameId)) continue;
    const pixels = rederiveTweenSpan(document, span, source.pixels);
    if (typeof pixels === 'string') return opFailure(pixels);
    steps.push(...pixels);
  }
  target.willEditInPlace?.(document.cels);
  recordSteps(target, steps, 'linkCels');
  return { ok: true, changed: swaps.length };
}

/** The image of the layer's cel at the frame; a frame without a cel shows a fresh blank image. */
function imageAt(document: Document, layerId: string, frameId: string): CelImage {
  const cel = getCel(document, layerId, frameId);
  return cel
    ? { imageId: cel.imageId, pixels: cel.pixels }
    : { imageId: newId('image'), pixels: blankPixels(document.width, document.height) };
}
