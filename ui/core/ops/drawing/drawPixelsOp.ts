import { isRecord } from '../../raster/uncheckedFields';
import { commitCelPixels } from '../commitCelPixels';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { drawTargetCel } from './drawTarget';
import { appendDraftColors, paletteDraft } from './paletteDraft';
import { isPalettePolicy, readPalettePolicy, resolveOpColor } from './resolveOpColor';
import { reusedCelCopy } from './reusedCelCopy';
import { preparedPixels, type PreparedPixels } from './wellFormedPixelLists';

const pixelKeys: ReadonlySet<string> = new Set(['x', 'y', 'color']);

/** Why a pixel entry is not {x, y, color} with nothing else; undefined when it is. */
function pixelEntryShapeProblem(entry: Readonly<Record<string, unknown>>, index: number): string | undefined {
  for (const key in entry) {
    if (Object.hasOwn(entry, key) && !pixelKeys.has(key)) return `unknown key '${key}' in pixels[${index}]. Accepted: x, y, color`;
  }
  if (!Object.hasOwn(entry, 'color')) return `pixels[${index}] has no color: each pixel is {x,y,color}`;
  return undefined;
}

/** Where each entry goes (its index in the cel) and in which palette slot, with the rectangle they span; or why not. */
interface Placed {
  at: ArrayLike<number>;
  slots: ArrayLike<number>;
  count: number;
  left: number;
  top: number;
  right: number;
  bottom: number;
}

type ColorSlot = (color: unknown) => number | string;

function placeEntries(entries: readonly unknown[], width: number, height: number, slotOf: ColorSlot): Placed | string {
  const at: number[] = [];
  const slots: number[] = [];
  let left = width;
  let top = height;
  let right = -1;
  let bottom = -1;
  for (let index = 0; index < entries.length; index++) {
    const entry: unknown = entries[index];
    if (!isRecord(entry)) return `each pixel must be {x,y,color}, got: ${plainValueText(entry)}`;
    const shapeProblem = pixelEntryShapeProblem(entry, index);
    if (shapeProblem !== undefined) return shapeProblem;
    const { x, y } = entry;
    if (!Number.isInteger(x) || !Number.isInteger(y)) {
      return `pixel coordinates must be integers, got: (${plainValueText(x)}, ${plainValueText(y)})`;
    }
    const column = x as number;
    const row = y as number;
    if (column < 0 || column >= width || row < 0 || row >= height) return `pixel out of bounds: (${column}, ${row})`;
    const slot = slotOf(entry.color);
    if (typeof slot === 'string') return slot;
    at.push(row * width + column);
    slots.push(slot);
    left = Math.min(left, column);
    right = Math.max(right, column);
    top = Math.min(top, row);
    bottom = Math.max(bottom, row);
  }
  return { at, slots, count: at.length, left, top, right, bottom };
}

/** The same for a list read out before: only the bounds and the colours are checked, in the same order. */
function placePrepared(prepared: PreparedPixels, width: number, height: number, slotOf: ColorSlot): Placed | string {
  const { columns, rows, colorOf, colors } = prepared;
  const count = columns.length;
  const at = new Int32Array(count);
  const slots = new Int32Array(count);
  const slotOfIndex: (number | undefined)[] = [];
  let left = width;
  let top = height;
  let right = -1;
  let bottom = -1;
  for (let index = 0; index < count; index++) {
    const column = columns[index];
    const row = rows[index];
    if (column < 0 || column >= width || row < 0 || row >= height) return `pixel out of bounds: (${column}, ${row})`;
    let slot = slotOfIndex[colorOf[index]];
    if (slot === undefined) {
      const found = slotOf(colors[colorOf[index]]);
      if (typeof found === 'string') return found;
      slot = slotOfIndex[colorOf[index]] = found;
    }
    at[index] = row * width + column;
    slots[index] = slot;
    if (column < left) left = column;
    if (column > right) right = column;
    if (row < top) top = row;
    if (row > bottom) bottom = row;
  }
  return { at, slots, count, left, top, right, bottom };
}

/** Sets single pixels, each to its own colour; a later entry at the same pixel wins. */
export function drawPixelsOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const policy = readPalettePolicy(opField(op, 'palette'));
  if (!isPalettePolicy(policy)) return opFailure(policy);
  const draft = paletteDraft(target.doc);
  const entries = opField(op, 'pixels');
  if (!Array.isArray(entries)) return opFailure(`pixels must be an array of {x,y,color}, got: ${plainValueText(entries)}`);
  const { width, height } = target.doc;
  // Pixels mostly share a few colours: each colour text is read and looked up once.
  const slotOfColor = new Map<unknown, number | string>();
  const slotOf: ColorSlot = (color) => {
    let slot = slotOfColor.get(color);
    if (slot === undefined) {
      slot = resolveOpColor(draft, color, policy);
      slotOfColor.set(color, slot);
    }
    return slot;
  };
  // A list read out before (a large request's, between frames) needs no check of its entries' shape.
  const prepared = preparedPixels(entries);
  const placed = prepared ? placePrepared(prepared, width, height, slotOf) : placeEntries(entries, width, height, slotOf);
  if (typeof placed === 'string') return opFailure(placed);
  const { at, slots, count, left, top, right, bottom } = placed;
  if (right < 0) return { ok: true, changed: 0 };
  appendDraftColors(draft);
  // Only the rectangle the entries span is copied and compared, so a few pixels cost a few pixels' work.
  const drawnIn = { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
  const pixels = reusedCelCopy(cel, { width, rect: drawnIn });
  for (let k = 0; k < count; k++) pixels[at[k]] = slots[k];
  return { ok: true, changed: commitCelPixels(target, cel, pixels, drawnIn) };
}
