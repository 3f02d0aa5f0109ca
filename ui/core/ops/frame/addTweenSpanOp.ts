import { blankPixels, createCel, getCel } from '../../document/cel';
import { replaceCelsCommand } from '../../document/celCommands';
import { compositeCommand } from '../../document/compositeCommand';
import { tweenSpanFrameIds } from '../../document/frameRange';
import type { HistoryCommand } from '../../document/historyCommand';
import { celImageSwapCommand } from '../../document/pixelCommands';
import { newId } from '../../document/recordId';
import type { TweenSpan } from '../../document/tweenSpan';
import { addTweenSpanCommand } from '../../document/tweenSpanCommands';
import { tweenSourcePixels } from '../../raster/tweenSource';
import { checkCelTarget } from '../checkCelTarget';
import { isOpFailure, namedLayer } from '../layer/layerParams';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { rederiveTweenSpan } from '../rederiveTweenSpan';
import { namedFrame } from './frameParams';
import { easingParam, requestedTweenKinds, tweenMotion } from './tweenKindParams';
import { unlinkSwaps } from './unlinkSwaps';

/**
 * Makes the frames after the earlier end, up to the later one, derived frames
 * of one layer: they are unlinked and rendered from the start frame's drawing
 * in the same undo step that adds the span.
 */
export function addTweenSpanOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const layer = namedLayer(document, op, 'layerId');
  if (isOpFailure(layer)) return layer;
  const from = namedFrame(document, op, 'fromFrameId');
  if (isOpFailure(from)) return from;
  const to = namedFrame(document, op, 'toFrameId');
  if (isOpFailure(to)) return to;
  if (from === to) return opFailure('tween span needs two distinct frames');
  const easing = easingParam(op, 'linear');
  if (isOpFailure(easing)) return easing;
  const kinds = requestedTweenKinds(op);
  if (kinds.length > 1) {
    return opFailure('addTweenSpan: params, path, and wave are exclusive (one span is one kind of tween)');
  }
  if (kinds.length === 0) return opFailure('addTweenSpan: need params, deformerId, path, or wave');
  const motion = tweenMotion(document, op, kinds[0]);
  if (typeof motion === 'string') return opFailure(motion);

  const [low, high] = [document.frames.indexOf(from), document.frames.indexOf(to)].sort((a, b) => a - b);
  const overlapped = document.tweens.find((span) => {
    if (span.layerId !== layer.id) return false;
    const covered = tweenSpanFrameIds(document, span).map((id) => document.frames.findIndex((f) => f.id === id));
    return covered.length > 0 && covered[0] <= high && covered[covered.length - 1] >= low;
  });
  if (overlapped) return opFailure(`overlaps tween span ${overlapped.id} (spans may not share frames)`);
  const refusal = checkCelTarget(document, layer.id, document.frames[low].id);
  if (typeof refusal === 'string') return opFailure(refusal);

  const span: TweenSpan = {
    id: newId('tween'),
    layerId: layer.id,
    fromFrameId: document.frames[low].id,
    toFrameId: document.frames[high].id,
    ...motion,
    easing,
  };
  const derivedIds = document.frames.slice(low + 1, high + 1).map((frame) => frame.id);
  const swaps = unlinkSwaps(document, layer.id, derivedIds);
  const pixels = rederiveTweenSpan(document, span, tweenSourcePixels(document, span));
  if (typeof pixels === 'string') return opFailure(pixels);
  const steps: HistoryCommand[] = [];
  // The start drawing must be a stored cel, or later drawing on the start frame would not reach the span.
  if (!getCel(document, layer.id, span.fromFrameId)) {
    const blankStart = createCel(layer.id, span.fromFrameId, blankPixels(document.width, document.height));
    steps.push(replaceCelsCommand([], [blankStart], 'addTweenSpan'));
  }
  if (swaps.length > 0) steps.push(celImageSwapCommand('unlinkCels', layer.id, swaps));
  target.apply(compositeCommand([...steps, ...pixels, addTweenSpanCommand(span)], 'addTweenSpan'));
  return { ok: true, changed: high - low, tweenId: span.id };
}
