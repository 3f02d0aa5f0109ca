import { packRgba, type Color } from './color';

/**
 * 8-bit source-over of a straight colour onto the four bytes at `at` of a
 * straight RGBA buffer, in place. Compositors blend whole buffers through
 * this without packing every pixel into a `Color` first.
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
  const bottomWeight = (target[at + 3] * (255 - a)) / 255;
  const outAlpha = Math.round(a + bottomWeight);
  if (outAlpha === 0) {
    target.fill(0, at, at + 4);
    return;
  }
  target[at] = Math.min(255, Math.round((r * a + target[at] * bottomWeight) / outAlpha));
  target[at + 1] = Math.min(255, Math.round((g * a + target[at + 1] * bottomWeight) / outAlpha));
  target[at + 2] = Math.min(255, Math.round((b * a + target[at + 2] * bottomWeight) / outAlpha));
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
