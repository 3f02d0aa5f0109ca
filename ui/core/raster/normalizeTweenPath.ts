import type { TweenPath } from '../document/tweenSpan';
import { fieldsOf, isRecord } from './uncheckedFields';
import { validateTweenPath } from './validateTweenPath';

/**
 * A motion path from an op as the record a tween keeps: its points as plain
 * {x, y} (an entry that is not an object has no usable coordinates), smooth
 * unless told otherwise, open unless told otherwise; or the validator's
 * message. A value that is not an object reads as an empty path.
 */
export function normalizeTweenPath(path: unknown): { ok: true; path: TweenPath } | { ok: false; error: string } {
  const fields = fieldsOf(path);
  const points = (Array.isArray(fields.points) ? (fields.points as unknown[]) : []).map((point) =>
    isRecord(point) ? { x: point.x as number, y: point.y as number } : { x: Number.NaN, y: Number.NaN },
  );
  const normalized: TweenPath = {
    points,
    smooth: fields.smooth === undefined || fields.smooth === null ? true : Boolean(fields.smooth),
    closed: fields.closed === undefined || fields.closed === null ? false : Boolean(fields.closed),
  };
  const error = validateTweenPath(normalized);
  return error === null ? { ok: true, path: normalized } : { ok: false, error };
}
