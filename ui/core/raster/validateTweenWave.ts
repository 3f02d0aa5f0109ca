import { plainValueText } from '../document/plainValueText';
import { fieldsOf } from './uncheckedFields';

function isIntegerIn(value: unknown, low: number, high: number): boolean {
  return Number.isInteger(value) && (value as number) >= low && (value as number) <= high;
}

/**
 * The first problem of a wave from an op or a file, or null: the axis, then
 * the amplitude (1..64), the wavelength (2..512) and the cycles (1..8), each
 * an integer, then the anchor when one is present.
 */
export function validateTweenWave(wave: unknown): string | null {
  const fields = fieldsOf(wave);
  if (fields.axis !== 'x' && fields.axis !== 'y') return `unknown wave axis: ${plainValueText(fields.axis)}`;
  if (!isIntegerIn(fields.amplitude, 1, 64)) return 'wave amplitude out of range (1..64)';
  if (!isIntegerIn(fields.wavelength, 2, 512)) return 'wave wavelength out of range (2..512)';
  if (!isIntegerIn(fields.cycles, 1, 8)) return 'wave cycles out of range (1..8)';
  // A present null is refused like any other unknown anchor.
  if (fields.anchor !== undefined && fields.anchor !== 'low' && fields.anchor !== 'high') {
    return `unknown wave anchor: ${plainValueText(fields.anchor)}`;
  }
  return null;
}
