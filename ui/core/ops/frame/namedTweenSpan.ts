import type { Document } from '../../document/document';
import type { TweenSpan } from '../../document/tweenSpan';
import { opField, type Op } from '../op';
import { opFailure, type OpFailureResult } from '../opResult';
import { plainValueText } from '../../document/plainValueText';

/** The span the op names by `tweenId`. */
export function namedTweenSpan(document: Pick<Document, 'tweens'>, op: Op): TweenSpan | OpFailureResult {
  const id = opField(op, 'tweenId');
  const span = document.tweens.find((candidate) => candidate.id === id);
  return span ?? opFailure(`unknown tween span: ${plainValueText(id)}`);
}
