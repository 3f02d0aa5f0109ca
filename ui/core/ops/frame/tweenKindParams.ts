import type { Document } from '../../document/document';
import type { Easing, TweenSpan } from '../../document/tweenSpan';
import { cloneJson } from '../../document/cloneJson';
import { easings } from '../../raster/easing';
import { normalizeTweenPath } from '../../raster/normalizeTweenPath';
import { normalizeTweenWave } from '../../raster/normalizeTweenWave';
import { opField, type Op } from '../op';
import { opFailure, type OpFailureResult } from '../opResult';
import { plainValueText } from '../../document/plainValueText';
import { resolveDeformerParams } from '../resolveDeformerParams';
import { givenParam } from './frameParams';

/** The three kinds of span, as messages name them. */
export type TweenKindName = 'pose' | 'path' | 'wave';

/** The one field that carries a span's motion. */
export type TweenMotion = Pick<TweenSpan, 'params' | 'path' | 'wave'>;

/** The kinds the op asks for, in the order pose, path, wave. */
export function requestedTweenKinds(op: Op): TweenKindName[] {
  const kinds: TweenKindName[] = [];
  if (givenParam(op, 'deformerId') || givenParam(op, 'params')) kinds.push('pose');
  if (givenParam(op, 'path')) kinds.push('path');
  if (givenParam(op, 'wave')) kinds.push('wave');
  return kinds;
}

export function spanKindName(span: TweenSpan): TweenKindName {
  if (span.params) return 'pose';
  return span.path ? 'path' : 'wave';
}

/** The motion of the requested kind read from the op, or the message refusing it. */
export function tweenMotion(document: Pick<Document, 'deformers'>, op: Op, kind: TweenKindName): TweenMotion | string {
  if (kind === 'pose') {
    const params = resolveDeformerParams(document, opField(op, 'deformerId'), opField(op, 'params'));
    return typeof params === 'string' ? params : { params: cloneJson(params) };
  }
  if (kind === 'path') {
    const path = normalizeTweenPath(opField(op, 'path'));
    return path.ok ? { path: path.path } : path.error;
  }
  const wave = normalizeTweenWave(opField(op, 'wave'));
  return wave.ok ? { wave: wave.wave } : wave.error;
}

/** The easing the op names, or the fallback when it names none. */
export function easingParam(op: Op, fallback: Easing): Easing | OpFailureResult {
  if (!givenParam(op, 'easing')) return fallback;
  const easing = opField(op, 'easing');
  return easings.includes(easing as Easing)
    ? (easing as Easing)
    : opFailure(`unknown easing: ${plainValueText(easing)}`);
}

/** Whether the op gives any field that can change a span. */
export function givesTweenField(op: Op): boolean {
  return requestedTweenKinds(op).length > 0 || givenParam(op, 'easing');
}
