import { blankPixels, getCel } from '../document/cel';
import type { Cel, Document, Frame } from '../document/document';
import { frameIdsBetween } from '../document/frameRange';
import type { TweenSpan } from '../document/tweenSpan';

type LoopedSpan = Pick<TweenSpan, 'fromFrameId' | 'toFrameId' | 'path' | 'loop'>;

/**
 * The first problem of a path span's loop against the frames, or null (also
 * when there is no loop): a loop needs a path, existing ends, a phase inside
 * its range, and no frame the span itself derives.
 */
export function validateTweenLoop(tween: LoopedSpan, frames: readonly Pick<Frame, 'id'>[]): string | null {
  const { loop } = tween;
  if (!loop) return null;
  if (!tween.path) return 'tween loop is only valid on a path span';
  const range = frameIdsBetween(loop, frames);
  if (range.length === 0) return 'tween loop endpoints must be existing frames';
  const { phase } = loop;
  if (!Number.isInteger(phase) || phase < 0 || phase > range.length - 1) {
    return `tween loop phase out of range (0..${range.length - 1})`;
  }
  const derived = new Set(frameIdsBetween(tween, frames).slice(1));
  if (range.some((frameId) => derived.has(frameId))) return 'tween loop material must not overlap the derived frames';
  return null;
}

/**
 * The pixels of each frame of the loop range in frame order, or null when
 * the span has no loop or its loop does not hold against the frames. An
 * override for a frame wins; a cel passed in stands for every cel sharing
 * its image (its pixels are the ones about to be committed); a frame without
 * a cel gives a blank canvas.
 */
export function tweenLoopMaterial(
  document: Pick<Document, 'width' | 'height' | 'frames' | 'cels'>,
  tween: LoopedSpan & Pick<TweenSpan, 'layerId'>,
  frames: readonly Pick<Frame, 'id'>[] = document.frames,
  overrides?: ReadonlyMap<string, Uint8Array> | null,
  cel?: Pick<Cel, 'imageId' | 'pixels'> | null,
): Uint8Array[] | null {
  if (!tween.loop || validateTweenLoop(tween, frames) !== null) return null;
  return frameIdsBetween(tween.loop, frames).map((frameId) => {
    const override = overrides?.get(frameId);
    if (override) return override;
    const stored = getCel(document, tween.layerId, frameId);
    if (!stored) return blankPixels(document.width, document.height);
    return cel && stored.imageId === cel.imageId ? cel.pixels : stored.pixels;
  });
}
