import type { Symmetry } from '../../document/document';
import { isRecord } from '../../raster/uncheckedFields';
import { plainValueText } from '../../document/plainValueText';

/** The message refusing a symmetry that is not a record at all. */
export function symmetryRecordRefusal(symmetry: unknown): string {
  return `symmetry must be {ax2, by2, mirrors}, got: ${plainValueText(symmetry)}`;
}

/**
 * The axis point of an op's symmetry record, in doubled pixel units, or the
 * message that refuses it: each axis an integer from 0 to twice the canvas
 * side, so an axis may lie on a pixel edge or through a pixel centre.
 */
export function symmetryAxes(symmetry: unknown, width: number, height: number): Pick<Symmetry, 'ax2' | 'by2'> | string {
  if (!isRecord(symmetry)) return symmetryRecordRefusal(symmetry);
  const { ax2, by2 } = symmetry;
  if (!Number.isInteger(ax2) || (ax2 as number) < 0 || (ax2 as number) > 2 * width) {
    return `symmetry.ax2 must be an integer in 0..${2 * width} (doubled pixel units), got: ${plainValueText(ax2)}`;
  }
  if (!Number.isInteger(by2) || (by2 as number) < 0 || (by2 as number) > 2 * height) {
    return `symmetry.by2 must be an integer in 0..${2 * height} (doubled pixel units), got: ${plainValueText(by2)}`;
  }
  return { ax2: ax2 as number, by2: by2 as number };
}
