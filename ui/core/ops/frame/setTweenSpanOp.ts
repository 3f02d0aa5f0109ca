import { compositeCommand } from '../../document/compositeCommand';
import { tweenDerivedFrameIds } from '../../document/frameRange';
import type { TweenSpan } from '../../document/tweenSpan';
import { updateTweenSpanCommand } from '../../document/tweenSpanCommands';
import { tweenSourcePixels } from '../../raster/tweenSource';
import { isOpFailure } from '../layer/layerParams';
import type { Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { rederiveTweenSpan } from '../rederiveTweenSpan';
import { namedTweenSpan } from './namedTweenSpan';
import { easingParam, givesTweenField, requestedTweenKinds, spanKindName, tweenMotion } from './tweenKindParams';

/**
 * Changes a span's motion of its own kind and its easing, and derives its
 * frames again in the same undo step, even when nothing differs.
 */
export function setTweenSpanOp(target: OpTarget, op: Op): OpResult {
  const document = target.doc;
  const span = namedTweenSpan(document, op);
  if (isOpFailure(span)) return span;
  if (!givesTweenField(op)) {
    return opFailure('setTweenSpan: nothing to update (need params, deformerId, path, wave, or easing)');
  }
  const kinds = requestedTweenKinds(op);
  if (kinds.length > 1) return opFailure('setTweenSpan: params, path, and wave are exclusive');
  const kind = spanKindName(span);
  if (kinds.length === 1 && kinds[0] !== kind) {
    return opFailure(
      `setTweenSpan: span ${span.id} is a ${kind} tween (bake it and create a ${kinds[0]} span instead)`,
    );
  }
  const motion = kinds.length === 1 ? tweenMotion(document, op, kind) : {};
  if (typeof motion === 'string') return opFailure(motion);
  const easing = easingParam(op, span.easing);
  if (isOpFailure(easing)) return easing;

  const updated: TweenSpan = { ...span, ...motion, easing };
  const pixels = rederiveTweenSpan(document, updated, tweenSourcePixels(document, span));
  if (typeof pixels === 'string') return opFailure(pixels);
  target.apply(compositeCommand([updateTweenSpanCommand(span.id, span, updated), ...pixels], 'setTweenSpan'));
  return { ok: true, changed: tweenDerivedFrameIds(document, span).length, tweenId: span.id };
}
