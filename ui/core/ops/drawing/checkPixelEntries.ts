import { isRecord } from '../../raster/uncheckedFields';
import { maxOpTextLength } from '../opTextLimits';
import type { PreparedPixels } from './wellFormedPixelLists';

const fitsInt32 = (value: unknown): value is number => Number.isInteger(value) && (value as number) >= -0x80000000 && (value as number) <= 0x7fffffff;

/** Whether a drawPixels entry is {x, y, color} with 32-bit integer coordinates and a colour holding no text beyond the op text limit. */
function wellFormedEntry(entry: unknown): entry is { x: number; y: number; color: unknown } {
  if (!isRecord(entry) || !Object.hasOwn(entry, 'color')) return false;
  for (const key in entry) {
    if (Object.hasOwn(entry, key) && key !== 'x' && key !== 'y' && key !== 'color') return false;
  }
  const { x, y, color } = entry;
  if (!fitsInt32(x) || !fitsInt32(y)) return false;
  return typeof color === 'string' ? color.length <= maxOpTextLength : typeof color !== 'object' || color === null;
}

/** A list's read-out being filled in, entry by entry. */
export interface PixelReadout extends PreparedPixels {
  readonly colors: unknown[];
  readonly indexOfColor: Map<unknown, number>;
}

export function pixelReadout(length: number): PixelReadout {
  return { columns: new Int32Array(length), rows: new Int32Array(length), colorOf: new Uint32Array(length), colors: [], indexOfColor: new Map() };
}

/** Reads out the entries of the list from `from` up to `to`; false at the first one that is not well formed. */
export function preparePixelEntries(list: readonly unknown[], from: number, to: number, readout: PixelReadout): boolean {
  const { columns, rows, colorOf, colors, indexOfColor } = readout;
  for (let index = from; index < to; index++) {
    const entry = list[index];
    if (!wellFormedEntry(entry)) return false;
    columns[index] = entry.x;
    rows[index] = entry.y;
    let colorIndex = indexOfColor.get(entry.color);
    if (colorIndex === undefined) {
      colorIndex = colors.length;
      colors.push(entry.color);
      indexOfColor.set(entry.color, colorIndex);
    }
    colorOf[index] = colorIndex;
  }
  return true;
}
