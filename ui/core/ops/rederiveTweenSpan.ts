import { blankPixels, getCel } from '../document/cel';
import type { Cel, Document, Frame } from '../document/document';
import type { HistoryCommand } from '../document/historyCommand';
import type { TweenSpan } from '../document/tweenSpan';
import { deriveTweenFrames } from '../raster/deriveTweenFrames';
import { tweenLoopMaterial } from '../raster/tweenLoop';
import { pixelDiffCommand } from './pixelDiffCommand';

/**
 * The pixel steps that bring a span's derived frames in line with the given
 * source drawing, or the message when the span cannot be derived. Overrides
 * stand in for cels not stored yet (frames about to be inserted); `cel` is a
 * cel whose new pixels are about to be committed.
 */
export function rederiveTweenSpan(
  document: Document,
  span: TweenSpan,
  source: Uint8Array,
  frames: readonly Pick<Frame, 'id'>[] = document.frames,
  overrides?: ReadonlyMap<string, Uint8Array> | null,
  cel?: Pick<Cel, 'imageId' | 'pixels'> | null,
): HistoryCommand[] | string {
  const material = tweenLoopMaterial(document, span, frames, overrides, cel);
  const derived = deriveTweenFrames(span, frames, source, document.width, document.height, document.tile, material);
  if (!derived) return `cannot tween span (deformer structure mismatch, tweenId=${span.id})`;
  const commands: HistoryCommand[] = [];
  for (const frame of derived) {
    const present =
      overrides?.get(frame.frameId) ??
      getCel(document, span.layerId, frame.frameId)?.pixels ??
      blankPixels(document.width, document.height);
    const diff = pixelDiffCommand(span.layerId, frame.frameId, present, frame.pixels);
    if (diff) commands.push(diff.command);
  }
  return commands;
}
