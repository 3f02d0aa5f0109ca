import { maxGridCols, maxGridRows, slotPositions, type Palette, type PaletteCell } from '../../document/palette';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';

/** One dimension of the palette grid as an op sets it. */
interface GridDimension {
  parameter: 'cols' | 'rows';
  max: number;
  /** The coordinate of a cell along this dimension. */
  along: (cell: PaletteCell) => number;
  store: (palette: Palette, size: number) => void;
}

/**
 * Sets one dimension of the palette grid; a size that would leave placed
 * slots outside is refused. Not an undo step.
 */
function setGridDimension(target: OpTarget, op: Op, dimension: GridDimension): OpResult {
  const { palette } = target.doc;
  const { parameter, max } = dimension;
  const size = opField(op, parameter);
  if (typeof size !== 'number' || !Number.isInteger(size) || size < 1 || size > max) {
    return opFailure(`${parameter} must be an integer 1..${max}, got: ${plainValueText(size)}`);
  }
  const beyond = slotPositions(palette).filter(
    (cell, slot) => slot !== 0 && cell !== null && dimension.along(cell) >= size,
  ).length;
  if (beyond > 0) {
    return opFailure(
      `cannot shrink the grid to ${size} ${parameter === 'cols' ? 'columns' : 'rows'}: ${beyond} placed colors sit beyond it \u2014 move them first`,
    );
  }
  dimension.store(palette, size);
  return { ok: true, changed: 0 };
}

export const setPaletteGridColsOp = (target: OpTarget, op: Op): OpResult =>
  setGridDimension(target, op, {
    parameter: 'cols',
    max: maxGridCols,
    along: (cell) => cell.x,
    store: (palette, size) => (palette.gridCols = size),
  });

/** Pins the grid's height; nothing unsets it again. */
export const setPaletteGridRowsOp = (target: OpTarget, op: Op): OpResult =>
  setGridDimension(target, op, {
    parameter: 'rows',
    max: maxGridRows,
    along: (cell) => cell.y,
    store: (palette, size) => (palette.gridRows = size),
  });
