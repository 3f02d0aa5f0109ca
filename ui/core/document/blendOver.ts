import { packRgba, unpackRgba, type Color } from './color';

/** 8-bit source-over of a top colour onto a bottom colour, straight alpha. */
export function blendOver(top: Color, bottom: Color): Color {
  const t = unpackRgba(top);
  if (t.a === 0) return bottom >>> 0;
  if (t.a === 255) return top >>> 0;
  const b = unpackRgba(bottom);
  const bottomWeight = (b.a * (255 - t.a)) / 255;
  const outAlpha = Math.round(t.a + bottomWeight);
  if (outAlpha === 0) return 0;
  const channel = (upper: number, lower: number) =>
    Math.min(255, Math.round((upper * t.a + lower * bottomWeight) / outAlpha));
  return packRgba(channel(t.r, b.r), channel(t.g, b.g), channel(t.b, b.b), outAlpha);
}
