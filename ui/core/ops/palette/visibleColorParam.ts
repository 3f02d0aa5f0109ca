import { parseHexColor, type Color } from '../../document/color';

/** The colour a colour text names, or null when the value is not text or names a fully transparent colour. */
export function visibleColorParam(value: unknown): Color | null {
  if (typeof value !== 'string') return null;
  const color = parseHexColor(value);
  return (color & 0xff) === 0 ? null : color;
}
