import { encodePng } from '../io/encodePng';
import { resampleNearest } from '../io/resampleNearest';
import { wholeDeviceRatio } from '../layers/thumbnailRaster';

/** The box the import dialog shows a picture in, in CSS pixels: a larger picture is reduced to fit, a smaller one shown as it is. */
export const importPreviewBox = { width: 160, height: 120 } as const;

/** The size a picture is shown at in the preview box, in CSS pixels (with the fractions a browser fitting it keeps). */
export function importPreviewSize(width: number, height: number): { width: number; height: number } {
  const scale = Math.min(1, importPreviewBox.width / width, importPreviewBox.height / height);
  return { width: width * scale, height: height * scale };
}

/**
 * The picture as a PNG object URL at the size its preview shows it, at the display's resolution
 * and never larger than the picture: nearest pixels, as the preview draws them. A large picture
 * is thus never handed whole to the web view's store of blobs, nor decoded again, for a box of
 * 160 × 120.
 */
export function importPreviewUrl(rgba: Uint8Array, width: number, height: number): string {
  const shown = importPreviewSize(width, height);
  const ratio = wholeDeviceRatio(globalThis.devicePixelRatio);
  const previewWidth = Math.min(width, Math.max(1, Math.round(shown.width * ratio)));
  const previewHeight = Math.min(height, Math.max(1, Math.round(shown.height * ratio)));
  const pixels = previewWidth === width && previewHeight === height ? rgba : resampleNearest(rgba, width, height, previewWidth, previewHeight);
  return URL.createObjectURL(new Blob([encodePng(pixels, previewWidth, previewHeight) as Uint8Array<ArrayBuffer>], { type: 'image/png' }));
}
