import type { Layer as PsdLayer, LayerMaskData } from 'ag-psd';
import type { PixelBudget } from './importPixelBudget';

/** The canvas pictures of an import are straight RGBA of this size, charged to one budget. */
export interface PictureCanvas {
  width: number;
  height: number;
  budget: PixelBudget;
}

/** A transparent canvas-size picture. */
export function blankPicture(canvas: PictureCanvas): Uint8Array {
  canvas.budget.charge(canvas.width * canvas.height * 4);
  return new Uint8Array(canvas.width * canvas.height * 4);
}

function hasOpaquePixel(rgba: Uint8Array): boolean {
  for (let at = 3; at < rgba.length; at += 4) if (rgba[at] !== 0) return true;
  return false;
}

/**
 * The layer's own image put down at its place on a transparent canvas (what leaves the canvas is
 * dropped); null when it has no image or nothing of it is visible on the canvas.
 */
export function placedLayerPicture(layer: PsdLayer, canvas: PictureCanvas): Uint8Array | null {
  const image = layer.imageData;
  if (!image || image.width <= 0 || image.height <= 0) return null;
  const out = blankPicture(canvas);
  const left = layer.left ?? 0;
  const top = layer.top ?? 0;
  const fromX = Math.max(0, -left);
  const toX = Math.min(image.width, canvas.width - left);
  for (let y = Math.max(0, -top); y < image.height && y + top < canvas.height; y++) {
    if (toX <= fromX) break;
    const from = (y * image.width + fromX) * 4;
    out.set(image.data.subarray(from, from + (toX - fromX) * 4), ((y + top) * canvas.width + left + fromX) * 4);
  }
  return hasOpaquePixel(out) ? out : null;
}

/** Whether the layer has a pixel mask that is switched on. */
export function hasEnabledMask(layer: PsdLayer): layer is PsdLayer & { mask: LayerMaskData } {
  return layer.mask !== undefined && !layer.mask.disabled;
}

/** Scales each pixel's alpha by the mask there (its default colour outside the mask's image), in place. */
export function applyMask(picture: Uint8Array, mask: LayerMaskData, canvas: PictureCanvas): void {
  const image = mask.imageData;
  const left = mask.left ?? 0;
  const top = mask.top ?? 0;
  const outside = mask.defaultColor ?? 0;
  for (let y = 0; y < canvas.height; y++) {
    for (let x = 0; x < canvas.width; x++) {
      const at = (y * canvas.width + x) * 4 + 3;
      if (picture[at] === 0) continue;
      const mx = x - left;
      const my = y - top;
      const inside = image && mx >= 0 && my >= 0 && mx < image.width && my < image.height;
      const m = inside ? image.data[(my * image.width + mx) * 4] : outside;
      picture[at] = Math.floor((picture[at] * m) / 255 + 0.5);
    }
  }
}

/** Puts the source over the destination in place: 8-bit source-over with straight alpha. */
export function compositeOver(destination: Uint8Array, source: Uint8Array): void {
  for (let at = 0; at < source.length; at += 4) {
    const s = source[at + 3];
    if (s === 0) continue;
    if (s === 255) {
      destination.set(source.subarray(at, at + 4), at);
      continue;
    }
    const d = destination[at + 3];
    const below = (d * (255 - s)) / 255;
    const alpha = Math.floor(s + below + 0.5);
    for (let c = 0; c < 3; c++) {
      destination[at + c] = Math.floor((source[at + c] * s + destination[at + c] * below) / alpha + 0.5);
    }
    destination[at + 3] = alpha;
  }
}

/** A copy of the picture moved by (dx, dy), cleared where it leaves the canvas. */
export function shiftedPicture(picture: Uint8Array, dx: number, dy: number, canvas: PictureCanvas): Uint8Array {
  const out = blankPicture(canvas);
  for (let y = 0; y < canvas.height; y++) {
    const ty = y + dy;
    if (ty < 0 || ty >= canvas.height) continue;
    for (let x = 0; x < canvas.width; x++) {
      const tx = x + dx;
      if (tx < 0 || tx >= canvas.width) continue;
      const from = (y * canvas.width + x) * 4;
      out.set(picture.subarray(from, from + 4), (ty * canvas.width + tx) * 4);
    }
  }
  return out;
}
