import type { Color } from '../core/document/color';

/** GIF has no partial transparency: a colour below half opacity is left out, any other is drawn opaque. */
const visibleAlpha = 128;

/** Red, green and blue of each slot, padded with black to two colours at least. */
export function rgbPaletteOf(colors: readonly Color[]): Uint8Array {
  const count = Math.min(256, Math.max(2, colors.length));
  const rgb = new Uint8Array(count * 3);
  for (let slot = 0; slot < Math.min(count, colors.length); slot++) {
    const color = colors[slot] >>> 0;
    rgb[slot * 3] = color >>> 24;
    rgb[slot * 3 + 1] = (color >>> 16) & 0xff;
    rgb[slot * 3 + 2] = (color >>> 8) & 0xff;
  }
  return rgb;
}

/**
 * Per slot, the index the GIF shows: 0 (transparent) for slots whose colour is below half
 * opacity and for slots the palette does not have, the slot itself otherwise.
 */
export function gifIndexOfSlot(colors: readonly Color[]): Uint8Array {
  const map = new Uint8Array(256);
  for (let slot = 1; slot < Math.min(256, colors.length); slot++) {
    if ((colors[slot] & 0xff) >= visibleAlpha) map[slot] = slot;
  }
  return map;
}

/**
 * The pixels through the slot map, each repeated `scale` times across and down; written into
 * `into` when given (a buffer of the scaled size, which may be `source` itself at scale 1).
 */
export function scaledIndices(
  source: Uint8Array,
  width: number,
  height: number,
  map: Uint8Array,
  scale: number,
  into?: Uint8Array,
): Uint8Array {
  const out = into ?? new Uint8Array(width * scale * height * scale);
  const outWidth = width * scale;
  for (let y = 0; y < height; y++) {
    const rowStart = y * scale * outWidth;
    for (let x = 0; x < outWidth; x++) out[rowStart + x] = map[source[y * width + Math.floor(x / scale)]];
    for (let repeat = 1; repeat < scale; repeat++) out.copyWithin(rowStart + repeat * outWidth, rowStart, rowStart + outWidth);
  }
  return out;
}
