import { plainValueText } from '../document/plainValueText';
import { maxBrushSize } from './brushDefinition';
import { fieldsOf } from './uncheckedFields';

function isSide(value: unknown): value is number {
  return Number.isInteger(value) && (value as number) >= 1 && (value as number) <= maxBrushSize;
}

/** The word for what a value is, for messages about a value that should have been a list. */
function typeWord(value: unknown): string {
  return value === null ? 'null' : typeof value;
}

/** The first problem of a brush from an op, or null when it can be stamped. */
export function validateBrush(brush: unknown): string | null {
  const fields = fieldsOf(brush);
  const { kind } = fields;
  if (kind === 'pattern') {
    const brushId = plainValueText(fields.brushId);
    return `unresolved brush reference: resolve brushId "${brushId}" to an inline {kind:'custom'} brush before applying`;
  }
  if (kind === 'custom') {
    const { w, h, cells, mode } = fields;
    if (!isSide(w) || !isSide(h)) {
      return `custom brush size must be 1..64 per side, got: ${plainValueText(w)}x${plainValueText(h)}`;
    }
    if (!Array.isArray(cells) || cells.length !== w * h) {
      const actual = Array.isArray(cells) ? cells.length : typeWord(cells);
      return `custom brush cells must be w*h entries (${w * h}), got: ${actual}`;
    }
    if (!cells.every((cell) => cell === null || typeof cell === 'string')) {
      return 'custom brush cells must be hex color strings or null (transparent)';
    }
    if (cells.every((cell) => cell === null)) return 'custom brush has no opaque cells';
    if (mode !== 'colors' && mode !== 'mask') {
      return `custom brush mode must be 'colors' or 'mask', got: ${plainValueText(mode)}`;
    }
    return null;
  }
  if (kind !== 'round' && kind !== 'square') return `unknown brush kind: ${plainValueText(kind)}`;
  if (!isSide(fields.size)) return `brush size must be an integer in 1..64, got: ${plainValueText(fields.size)}`;
  return null;
}
