import type { Op } from '../op';
import type { OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { runOpFromTable } from '../runOpFromTable';
import { addPaletteColorOp } from './addPaletteColorOp';
import { addRampOp } from './addRampOp';
import { addVariantOp } from './addVariantOp';
import { deleteRampOp } from './deleteRampOp';
import { deleteVariantOp } from './deleteVariantOp';
import { importPaletteOp } from './importPaletteOp';
import { movePaletteColorOp } from './movePaletteColorOp';
import { setPaletteGridColsOp, setPaletteGridRowsOp } from './paletteGridSizeOps';
import { placePaletteColorOp } from './placePaletteColorOp';
import { removePaletteColorOp } from './removePaletteColorOp';
import { setPaletteColorNameOp } from './setPaletteColorNameOp';
import { setPaletteColorOp } from './setPaletteColorOp';
import { setRampCycleOp } from './setRampCycleOp';
import { setRampOp } from './setRampOp';
import { setVariantColorOp } from './setVariantColorOp';
import { setVariantOp } from './setVariantOp';
import { shiftVariantColorsOp } from './shiftVariantColorsOp';
import { sortPaletteColorsOp } from './sortPaletteColorsOp';

type PaletteOp = (target: OpTarget, op: Op) => OpResult;

/** Every op on the palette, its variants and its ramps, by name. */
const paletteOps: ReadonlyMap<string, PaletteOp> = new Map<string, PaletteOp>([
  ['setPaletteColor', setPaletteColorOp],
  ['addPaletteColor', addPaletteColorOp],
  ['removePaletteColor', removePaletteColorOp],
  ['movePaletteColor', movePaletteColorOp],
  ['importPalette', importPaletteOp],
  ['setPaletteColorName', setPaletteColorNameOp],
  ['placePaletteColor', placePaletteColorOp],
  ['sortPaletteColors', sortPaletteColorsOp],
  ['setPaletteGridCols', setPaletteGridColsOp],
  ['setPaletteGridRows', setPaletteGridRowsOp],
  ['addVariant', addVariantOp],
  ['setVariant', setVariantOp],
  ['deleteVariant', deleteVariantOp],
  ['setVariantColor', setVariantColorOp],
  ['shiftVariantColors', shiftVariantColorsOp],
  ['addRamp', addRampOp],
  ['setRamp', setRampOp],
  ['deleteRamp', deleteRampOp],
  ['setRampCycle', setRampCycleOp],
]);

/** Runs one op on the root document's palette, variants or ramps. */
export function executePaletteOp(target: OpTarget, op: Op): OpResult {
  return runOpFromTable(paletteOps, target, op);
}
