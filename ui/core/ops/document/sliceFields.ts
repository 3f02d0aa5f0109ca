import type { Document } from '../../document/document';
import type { Slice } from '../../document/slice';
import { plainValueText } from '../../document/plainValueText';

/** The trimmed slice name, or the message that refuses it; the slice being edited may keep its own name. */
export function sliceNameCheck(document: Document, value: unknown, ownId?: string): { name: string } | string {
  const name = typeof value === 'string' ? value.trim() : '';
  if (name === '') return 'slice name must not be empty';
  if (document.slices.some((slice) => slice.id !== ownId && slice.name === name)) {
    return `duplicate slice name: ${name}`;
  }
  return { name };
}

export type SliceBox = Pick<Slice, 'x' | 'y' | 'w' | 'h'>;

const boxFields = ['x', 'y', 'w', 'h'] as const;

/** Null for a box of integers at least 1 × 1, else the message for the first fault. */
export function sliceBoxError(box: Record<(typeof boxFields)[number], unknown>): string | null {
  for (const field of boxFields) {
    if (!Number.isInteger(box[field])) return `slice ${field} must be an integer, got: ${plainValueText(box[field])}`;
  }
  if ((box.w as number) < 1 || (box.h as number) < 1) return `slice size must be at least 1x1, got: ${box.w}x${box.h}`;
  return null;
}

/** Null when the export flag is a boolean. */
export function sliceExportError(value: unknown): string | null {
  if (typeof value === 'boolean') return null;
  const type = typeof value === 'number' || typeof value === 'string' ? typeof value : 'object';
  return `export must be a boolean, got: ${type}`;
}
