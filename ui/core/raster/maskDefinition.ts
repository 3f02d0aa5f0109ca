import type { Document } from '../document/document';
import { decodeMaskRuns } from '../document/maskRle';
import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
import type { SelectionMask } from '../document/savedSelection';
import { plainValueText } from '../document/plainValueText';
import { fieldsOf, isRecord } from './uncheckedFields';

/**
 * Which pixels an operation may touch. The first of the keys selection,
 * saved, rle, rect and points that is present decides the form.
 * {selection: true} stands for the user's live selection, which the agent
 * tool layer turns into points before an operation sees it.
 */
export type MaskSpec =
  | { selection: true }
  | { saved: string }
  /** Run lengths over the canvas in row order, alternating from an unselected run. */
  | { rle: number[] }
  | { rect: Rect }
  | { points: Point[] };

export type MaskResolution = { ok: true; mask: SelectionMask } | { ok: false; error: string };

const fail = (error: string): MaskResolution => ({ ok: false, error });

const liveSelectionMessage = 'mask {selection:true} requires the GUI bridge (no active selection reached the core)';

function savedMask(name: unknown, width: number, height: number, document?: Pick<Document, 'selections'>) {
  if (!document) return fail('mask {saved} needs a document');
  const saved = document.selections.find((selection) => selection.name === name);
  if (!saved) return fail(`unknown saved selection: ${plainValueText(name)}`);
  if (saved.mask.length !== width * height) return fail(`saved selection does not fit the canvas: ${String(name)}`);
  return { ok: true, mask: saved.mask } as const;
}

function runsMask(runs: unknown, width: number, height: number): MaskResolution {
  const decoded = decodeMaskRuns(runs, width * height);
  if ('mask' in decoded) return { ok: true, mask: decoded.mask };
  if (decoded.fault === 'notList') return fail('mask rle must be an array of run lengths');
  if (decoded.fault === 'badRun') return fail(`invalid mask run length: ${plainValueText(decoded.run)}`);
  return fail('mask rle is longer than the canvas');
}

function rectMask(rect: unknown, width: number, height: number): MaskResolution {
  if (!isRecord(rect) || ![rect.x, rect.y, rect.w, rect.h].every(Number.isFinite)) return fail('invalid mask rect');
  const { x, y, w, h } = rect as unknown as Rect;
  const left = Math.max(0, Math.floor(x));
  const right = Math.min(width, Math.ceil(x + w));
  const top = Math.max(0, Math.floor(y));
  const bottom = Math.min(height, Math.ceil(y + h));
  if (left >= right || top >= bottom) return fail('mask rect does not intersect the canvas');
  const mask = new Uint8Array(width * height);
  for (let row = top; row < bottom; row++) mask.fill(1, row * width + left, row * width + right);
  return { ok: true, mask };
}

function pointsMask(points: unknown, width: number, height: number): MaskResolution {
  if (!Array.isArray(points) || points.length === 0) return fail('mask points must be a non-empty array');
  const mask = new Uint8Array(width * height);
  for (const point of points as unknown[]) {
    if (!isRecord(point) || !Number.isInteger(point.x) || !Number.isInteger(point.y)) return fail('invalid mask point');
    const { x, y } = point as unknown as Point;
    if (x < 0 || x >= width || y < 0 || y >= height) return fail(`mask point out of bounds: (${x}, ${y})`);
    mask[y * width + x] = 1;
  }
  return { ok: true, mask };
}

/**
 * The canvas mask that a mask parameter names, or the message that refuses
 * it. Reads the document's saved selections for {saved}; a saved
 * selection's own mask comes back as it is, for reading only. Never changes
 * the document and never throws.
 */
export function resolveMaskSpec(
  maskSpec: unknown,
  width: number,
  height: number,
  document?: Pick<Document, 'selections'>,
): MaskResolution {
  const mask = fieldsOf(maskSpec);
  const has = (key: string) => Object.hasOwn(mask, key);
  if (has('selection')) return fail(liveSelectionMessage);
  if (has('saved')) return savedMask(mask.saved, width, height, document);
  if (has('rle')) return runsMask(mask.rle, width, height);
  if (has('rect')) return rectMask(mask.rect, width, height);
  if (has('points')) return pointsMask(mask.points, width, height);
  return fail('invalid mask (need rect, points, or selection:true)');
}
