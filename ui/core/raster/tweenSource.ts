import { blankPixels, getCel } from '../document/cel';
import type { Document } from '../document/document';
import { frameIdsBetween } from '../document/frameRange';
import type { TweenSpan } from '../document/tweenSpan';

type SpanEnds = Pick<TweenSpan, 'layerId' | 'fromFrameId' | 'loop'>;

/** The drawing a span derives from: its layer's cel at `fromFrameId`, else a blank canvas. */
export function tweenSourcePixels(
  document: Pick<Document, 'width' | 'height' | 'cels'>,
  tween: Pick<TweenSpan, 'layerId' | 'fromFrameId'>,
): Uint8Array {
  return getCel(document, tween.layerId, tween.fromFrameId)?.pixels ?? blankPixels(document.width, document.height);
}

/**
 * The images a span reads: its source cel's and those of its layer's cels
 * across the loop range. An edit of any cel sharing one of them must derive
 * the span again.
 */
export function tweenSourceImageIds(document: Pick<Document, 'frames' | 'cels'>, tween: SpanEnds): Set<string> {
  const ids = new Set<string>();
  const source = getCel(document, tween.layerId, tween.fromFrameId);
  if (source) ids.add(source.imageId);
  if (tween.loop) {
    for (const frameId of frameIdsBetween(tween.loop, document.frames)) {
      const cel = getCel(document, tween.layerId, frameId);
      if (cel) ids.add(cel.imageId);
    }
  }
  return ids;
}
