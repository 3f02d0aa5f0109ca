import type { Document } from '../document/document';
import { plainValueText } from '../document/plainValueText';

/**
 * Null when the list can make a ramp of the document's palette, else the
 * message for the first bad entry in list order.
 */
export function validateRampIndices(document: Pick<Document, 'palette'>, indices: unknown): string | null {
  if (!Array.isArray(indices) || indices.length < 2) return 'ramp needs at least 2 palette indices';
  const seen = new Set<number>();
  for (const index of indices as unknown[]) {
    if (typeof index !== 'number' || !Number.isInteger(index) || index < 0 || index >= document.palette.colors.length) {
      return `palette index out of range: ${plainValueText(index)}`;
    }
    if (index === 0) return 'ramp cannot contain index 0 (the reserved transparent slot)';
    if (seen.has(index)) return `duplicate index in ramp: ${index}`;
    seen.add(index);
  }
  return null;
}
