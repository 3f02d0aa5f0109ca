import { effectiveGridCols, effectiveGridRows, slotPositions, type PaletteCell } from '../../document/palette';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { checkPaletteIndex } from './checkPaletteIndex';

function isWholeIn(value: unknown, count: number): value is number {
  return typeof value === 'number' && Number.isInteger(value) && value >= 0 && value < count;
}

/** The grid cell the parameter names (null for the tray), or the message that refuses it. */
function cellParam(value: unknown, cols: number, rows: number): PaletteCell | null | string {
  if (value === undefined || value === null) return null;
  const { x, y } = value as { x?: unknown; y?: unknown };
  if (!isWholeIn(x, cols)) return `cell x out of range: ${plainValueText(x)} (grid has ${cols} columns)`;
  if (!isWholeIn(y, rows)) return `cell y out of range: ${plainValueText(y)} (0..${rows - 1})`;
  return { x, y };
}

const sameCell = (first: PaletteCell | null, second: PaletteCell | null) =>
  first === second || (first !== null && second !== null && first.x === second.x && first.y === second.y);

/**
 * Puts a slot on a grid cell, or back in the tray. A slot already on that
 * cell takes the moved slot's old cell, or the tray when it had none; not an
 * undo step.
 */
export function placePaletteColorOp(target: OpTarget, op: Op): OpResult {
  const { palette } = target.doc;
  const index = opField(op, 'index');
  const indexRefusal = checkPaletteIndex(target.doc, index);
  if (indexRefusal) return opFailure(indexRefusal);
  const slot = index as number;
  const cell = cellParam(opField(op, 'cell'), effectiveGridCols(palette), effectiveGridRows(palette));
  if (typeof cell === 'string') return opFailure(cell);
  const positions = slotPositions(palette).map((entry) => (entry ? { x: entry.x, y: entry.y } : null));
  const previous = positions[slot];
  if (sameCell(previous, cell)) return { ok: true, changed: 0, index: slot };
  if (cell) {
    const occupant = positions.findIndex((entry, other) => other !== 0 && other !== slot && sameCell(entry, cell));
    if (occupant > 0) positions[occupant] = previous;
  }
  positions[slot] = cell;
  palette.positions = positions;
  return { ok: true, changed: 0, index: slot };
}
