import { isColorText, parseHexColor, type Color } from '../../document/color';

/**
 * The colour a colour text names, or null when the value is not text, is a
 * text that is no colour, or names a fully transparent colour.
 */
export function visibleColorParam(value: unknown): Color | null {
  if (typeof value !== 'string' || !isColorText(value)) return null;
  const color = parseHexColor(value);
  return (color & 0xff) === 0 ? null : color;
}
