import type { SymmetryMirror } from '../../document/document';
import { symmetryGroup, type SymmetryGroup } from '../../raster/symmetryGroup';
import { isRecord } from '../../raster/uncheckedFields';
import { plainValueText } from '../../document/plainValueText';
import { symmetryAxes, symmetryRecordRefusal } from './symmetryAxes';

const mirrorKinds: readonly SymmetryMirror[] = ['x', 'y', 'd', 'a'];

function isMirror(value: unknown): value is SymmetryMirror {
  return mirrorKinds.some((kind) => kind === value);
}

/**
 * The message refusing a symmetry that is given but is no record at all, or
 * null. Ops check this before they resolve any colour, so that such a
 * mistake is reported before any problem with the colours.
 */
export function symmetryKindRefusal(symmetry: unknown): string | null {
  return symmetry === undefined || isRecord(symmetry) ? null : symmetryRecordRefusal(symmetry);
}

/**
 * The mirror group an op's own symmetry record asks for: null when it gives
 * none or no usable mirror, else the group, or the message that refuses it.
 * The document's own symmetry is never read here.
 */
export function resolveSymmetryParam(
  symmetry: unknown,
  width: number,
  height: number,
): { group: SymmetryGroup | null } | string {
  if (symmetry === undefined) return { group: null };
  const axes = symmetryAxes(symmetry, width, height);
  if (typeof axes === 'string') return axes;
  const mirrors = (symmetry as { mirrors?: unknown }).mirrors;
  if (!Array.isArray(mirrors)) return 'symmetry.mirrors must be an array';
  for (const mirror of mirrors as unknown[]) {
    if (!isMirror(mirror)) return `unknown mirror: ${plainValueText(mirror)} (expected x | y | d | a)`;
  }
  return { group: symmetryGroup({ ...axes, mirrors: mirrors as SymmetryMirror[] }) };
}
