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

const pixelKeys: ReadonlySet<string> = new Set(['x', 'y', 'color']);

/** Why a pixel entry is not {x, y, color} with nothing else; undefined when it is. */
function pixelEntryShapeProblem(entry: Readonly<Record<string, unknown>>, index: number): string | undefined {
  for (const key in entry) {
    if (Object.hasOwn(entry, key) && !pixelKeys.has(key)) return `unknown key '${key}' in pixels[${index}]. Accepted: x, y, color`;
  }
  if (!Object.hasOwn(entry, 'color')) return `pixels[${index}] has no color: each pixel is {x,y,color}`;
  return undefined;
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
  const at: number[] = [];
  const slots: number[] = [];
  // Pixels mostly share a few colours: each colour text is read and looked up once.
  const slotOfColor = new Map<unknown, number | string>();
  let left = width;
  let top = height;
  let right = -1;
  let bottom = -1;
  for (let index = 0; index < entries.length; index++) {
    const entry: unknown = entries[index];
    if (!isRecord(entry)) return opFailure(`each pixel must be {x,y,color}, got: ${plainValueText(entry)}`);
    const shapeProblem = pixelEntryShapeProblem(entry, index);
    if (shapeProblem !== undefined) return opFailure(shapeProblem);
    const { x, y } = entry;
    if (!Number.isInteger(x) || !Number.isInteger(y)) {
      return opFailure(`pixel coordinates must be integers, got: (${plainValueText(x)}, ${plainValueText(y)})`);
    }
    const column = x as number;
    const row = y as number;
    if (column < 0 || column >= width || row < 0 || row >= height) {
      return opFailure(`pixel out of bounds: (${column}, ${row})`);
    }
    let slot = slotOfColor.get(entry.color);
    if (slot === undefined) {
      slot = resolveOpColor(draft, entry.color, policy);
      slotOfColor.set(entry.color, slot);
    }
    if (typeof slot === 'string') return opFailure(slot);
    at.push(row * width + column);
    slots.push(slot);
    left = Math.min(left, column);
    right = Math.max(right, column);
    top = Math.min(top, row);
    bottom = Math.max(bottom, row);
  }
  if (right < 0) return { ok: true, changed: 0 };
  appendDraftColors(draft);
  // Only the rectangle the entries span is copied and compared, so a few pixels cost a few pixels' work.
  const drawnIn = { x: left, y: top, w: right - left + 1, h: bottom - top + 1 };
  const pixels = reusedCelCopy(cel, { width, rect: drawnIn });
  for (let k = 0; k < at.length; k++) pixels[at[k]] = slots[k];
  return { ok: true, changed: commitCelPixels(target, cel, pixels, drawnIn) };
}
