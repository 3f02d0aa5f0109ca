import { slotPositions } from '../../document/palette';
import { paletteSortKeys, sortPlacedColors, type PaletteSortKey } from '../../document/paletteSort';
import { activeVariant } from '../../document/paletteVariant';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';

function isSortKey(value: unknown): value is PaletteSortKey {
  return (paletteSortKeys as readonly unknown[]).includes(value);
}

/** Re-deals the cells of the listed placed slots in the order of a colour key; not an undo step. */
export function sortPaletteColorsOp(target: OpTarget, op: Op): OpResult {
  const { palette } = target.doc;
  const indices = opField(op, 'indices');
  if (!Array.isArray(indices)) return opFailure('indices must be an array of palette indices');
  const by = opField(op, 'by');
  if (!isSortKey(by)) {
    return opFailure(`unknown sort key: ${plainValueText(by)} (accepted: ${paletteSortKeys.join(', ')})`);
  }
  const sorted = sortPlacedColors(palette, activeVariant(palette), indices as number[], by);
  if (typeof sorted === 'string') return opFailure(sorted);
  const positions = slotPositions(palette).map((entry) => (entry ? { x: entry.x, y: entry.y } : null));
  for (const { index, cell } of sorted) positions[index] = cell;
  palette.positions = positions;
  return { ok: true, changed: 0 };
}
