import { readHexRgb, type HexColor } from './color';
import { linearSrgbToOklab, srgbToLinear, type Oklab } from './oklab';
import { oklabToOkhsl } from './okhsl';
import { clampUnit, hexToOkhsl, okhslToHex } from './okhslColor';

export type RampEnd = 'front' | 'back';

/** Which end of a ramp is the dark one, judged by Okhsl lightness. */
export function rampDarkEnd(colors: readonly string[]): RampEnd {
  if (colors.length < 2) return 'front';
  const first = hexToOkhsl(colors[0]).l;
  const last = hexToOkhsl(colors[colors.length - 1]).l;
  return last < first ? 'back' : 'front';
}

function hexToOklab(hex: string): Oklab {
  const { r, g, b } = readHexRgb(hex);
  return linearSrgbToOklab(srgbToLinear(r / 255), srgbToLinear(g / 255), srgbToLinear(b / 255));
}

function rampEndText(hex: string): HexColor {
  return hex.toLowerCase().slice(0, 7);
}

/**
 * n colours from A to B, interpolated in OKLab. A hue twist turns the a/b
 * plane by up to `twistDegrees` in the middle of the ramp and not at all at
 * the ends; colours outside sRGB come back into it along constant hue.
 */
export function oklabRamp(hexA: string, hexB: string, n: number, twistDegrees = 0): HexColor[] {
  if (!Number.isInteger(n) || n < 2) return [];
  const [La, aa, ba] = hexToOklab(hexA);
  const [Lb, ab, bb] = hexToOklab(hexB);
  const ramp: HexColor[] = [rampEndText(hexA)];
  for (let i = 1; i <= n - 2; i++) {
    const t = i / (n - 1);
    const L = La + (Lb - La) * t;
    let a = aa + (ab - aa) * t;
    let b = ba + (bb - ba) * t;
    if (twistDegrees !== 0) {
      const angle = ((twistDegrees * Math.PI) / 180) * Math.sin(Math.PI * t);
      const cos = Math.cos(angle);
      const sin = Math.sin(angle);
      [a, b] = [a * cos - b * sin, a * sin + b * cos];
    }
    const { h, s, l } = oklabToOkhsl(L, a, b);
    ramp.push(okhslToHex(h, clampUnit(s), clampUnit(l)));
  }
  ramp.push(rampEndText(hexB));
  return ramp;
}
