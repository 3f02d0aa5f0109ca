import type { Document } from '../../document/document';
import { checkPaletteIndex } from './checkPaletteIndex';
import { rampParam } from './rampParam';

/**
 * The slots a variant shift acts on, or the message that refuses the target:
 * "all" is every slot from 1, {rampId} that ramp's slots, {indices} the listed
 * slots, each of which must be editable.
 */
export function resolveShiftTarget(document: Pick<Document, 'palette' | 'ramps'>, value: unknown): number[] | string {
  if (value === 'all') return document.palette.colors.map((_, slot) => slot).slice(1);
  if (typeof value === 'object' && value !== null) {
    const fields = value as { rampId?: unknown; indices?: unknown };
    if ('rampId' in fields) {
      const ramp = rampParam(document, fields.rampId);
      return typeof ramp === 'string' ? ramp : ramp.indices.slice();
    }
    if (Array.isArray(fields.indices)) {
      for (const index of fields.indices as unknown[]) {
        const refusal = checkPaletteIndex(document, index);
        if (refusal) return refusal;
      }
      return (fields.indices as number[]).slice();
    }
  }
  return "target must be 'all', { indices }, or { rampId }";
}
