import { formatHexRgb, readHexRgb, toByte, type HexColor, type RgbBytes } from './color';
import { linearSrgbToOklab, linearToSrgb, oklabToLinearSrgb, srgbToLinear } from './oklab';
import { okhslToOklab, oklabToOkhsl, type Okhsl } from './okhsl';

export function rgbToOkhsl(r: number, g: number, b: number): Okhsl {
  const [L, a, bb] = linearSrgbToOklab(srgbToLinear(r / 255), srgbToLinear(g / 255), srgbToLinear(b / 255));
  return oklabToOkhsl(L, a, bb);
}

/** Clamps an Okhsl saturation or lightness into 0..1. */
export function clampUnit(value: number): number {
  return Math.min(1, Math.max(0, value));
}

/** A hue as a fraction of a turn, wrapped into 0..1. */
function wrapHue(h: number): number {
  return ((h % 1) + 1) % 1;
}

export function okhslToRgb(h: number, s: number, l: number): RgbBytes {
  const [L, a, b] = okhslToOklab(wrapHue(h), Math.max(0, s), clampUnit(l));
  const [r, g, bl] = oklabToLinearSrgb(L, a, b);
  return { r: toByte(255 * linearToSrgb(r)), g: toByte(255 * linearToSrgb(g)), b: toByte(255 * linearToSrgb(bl)) };
}

export function okhslToHex(h: number, s: number, l: number): HexColor {
  const { r, g, b } = okhslToRgb(h, s, l);
  return formatHexRgb(r, g, b);
}

/** Okhsl of the first six hex digits of a colour text; alpha is ignored. */
export function hexToOkhsl(hex: string): Okhsl {
  const { r, g, b } = readHexRgb(hex);
  return rgbToOkhsl(r, g, b);
}

/** Shifts a colour's hue by dh degrees and its saturation and lightness by ds and dl percent. */
export function shiftOkhsl(hex: string, dh: number, ds: number, dl: number): HexColor {
  const { h, s, l } = hexToOkhsl(hex);
  return okhslToHex(wrapHue(h + dh / 360), clampUnit(s + ds / 100), clampUnit(l + dl / 100));
}
