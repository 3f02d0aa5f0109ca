import { removeTweenSpanCommand } from '../../document/tweenSpanCommands';
import { isOpFailure } from '../layer/layerParams';
import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { namedTweenSpan } from './namedTweenSpan';

/** Ends a span: its derived frames keep their pixels and become ordinary cels. */
export function bakeTweenSpanOp(target: OpTarget, op: Op): OpResult {
  const span = namedTweenSpan(target.doc, op);
  if (isOpFailure(span)) return span;
  target.apply(removeTweenSpanCommand(span, target.doc.tweens.indexOf(span)));
  return { ok: true, changed: 0, tweenId: span.id };
}
