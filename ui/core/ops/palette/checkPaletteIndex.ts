import type { Document } from '../../document/document';
import { plainValueText } from '../../document/plainValueText';

/** Null when the value names an editable slot (1..n−1), else the message that refuses it. */
export function checkPaletteIndex(document: Pick<Document, 'palette'>, index: unknown): string | null {
  const count = document.palette.colors.length;
  if (typeof index !== 'number' || !Number.isInteger(index) || index < 0 || index >= count) {
    return `palette index out of range: ${plainValueText(index)} (palette has ${count} entries)`;
  }
  if (index === 0) return 'palette index 0 is the reserved transparent slot';
  return null;
}
