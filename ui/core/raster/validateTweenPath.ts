import { fieldsOf, isRecord } from './uncheckedFields';

/** The most points a motion path may have. */
export const maxTweenPathPoints = 256;

function isFinitePoint(value: unknown): boolean {
  return isRecord(value) && Number.isFinite(value.x) && Number.isFinite(value.y);
}

/**
 * The first problem of a motion path from an op or a file, or null: it needs
 * 2 to 256 points with finite coordinates. `smooth` and `closed` are read as
 * flags and never refused.
 */
export function validateTweenPath(path: unknown): string | null {
  const { points } = fieldsOf(path);
  if (!Array.isArray(points) || points.length < 2) return 'tween path needs at least 2 points';
  if (points.length > maxTweenPathPoints) return `tween path has too many points (max ${maxTweenPathPoints})`;
  if (!points.every(isFinitePoint)) return 'tween path has non-finite coordinates';
  return null;
}
