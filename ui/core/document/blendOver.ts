import { packRgba, type Color } from './color';

/**
 * The alpha of source alpha `a` over destination alpha `f`: a + f × (255 − a) / 255,
 * rounded. That quotient is never an exact half, so plain rounding is exact here.
 */
export function blendedAlpha(a: number, f: number): number {
  return Math.round(a + (f * (255 - a)) / 255);
}

/**
 * One colour channel of source-over: (c × a + d × f × (255 − a) / 255) / p with
 * source channel c at alpha a, destination channel d at alpha f and the result
 * alpha p (not 0), halves rounded up. Worked in integers, so an exact half is
 * never lost to a floating-point remainder.
 */
export function blendedChannel(c: number, a: number, d: number, f: number, p: number): number {
  const numerator = 255 * c * a + d * f * (255 - a);
  const denominator = 255 * p;
  return Math.min(255, Math.floor((2 * numerator + denominator) / (2 * denominator)));
}

/**
 * 8-bit source-over of a straight colour onto the four bytes at `at` of a
 * straight RGBA buffer, in place, halves rounded up.
 */
export function blendOverBytes(target: Uint8Array, at: number, r: number, g: number, b: number, a: number): void {
  if (a === 0) return;
  if (a === 255) {
    target[at] = r;
    target[at + 1] = g;
    target[at + 2] = b;
    target[at + 3] = 255;
    return;
  }
  const f = target[at + 3];
  const outAlpha = blendedAlpha(a, f);
  if (outAlpha === 0) {
    target.fill(0, at, at + 4);
    return;
  }
  target[at] = blendedChannel(r, a, target[at], f, outAlpha);
  target[at + 1] = blendedChannel(g, a, target[at + 1], f, outAlpha);
  target[at + 2] = blendedChannel(b, a, target[at + 2], f, outAlpha);
  target[at + 3] = outAlpha;
}

const scratch = new Uint8Array(4);

/** 8-bit source-over of a top colour onto a bottom colour, straight alpha. */
export function blendOver(top: Color, bottom: Color): Color {
  const under = bottom >>> 0;
  const over = top >>> 0;
  scratch[0] = under >>> 24;
  scratch[1] = (under >>> 16) & 0xff;
  scratch[2] = (under >>> 8) & 0xff;
  scratch[3] = under & 0xff;
  blendOverBytes(scratch, 0, over >>> 24, (over >>> 16) & 0xff, (over >>> 8) & 0xff, over & 0xff);
  return packRgba(scratch[0], scratch[1], scratch[2], scratch[3]);
}
