import { maxCanvasSide } from '../core/document/canvasSideLimit';
import { decodePng, type DecodedPng } from './decodePng';
import { pictureSize } from './pictureSize';

/**
 * A picture file as straight RGBA: PNG by our own decoder, so its colours stay exact; GIF, JPEG,
 * WebP and BMP by the web view's decoder, after the size in the file's header has been checked,
 * so that a file claiming a huge picture is refused before anything of that size is allocated.
 */
export async function decodePicture(bytes: Uint8Array): Promise<DecodedPng> {
  const size = pictureSize(bytes);
  if (!size) return { ok: false, error: 'not a picture file (PNG, GIF, JPEG, WebP or BMP)' };
  if (size.format === 'png') return decodePng(bytes);
  const { width, height } = size;
  if (width < 1 || height < 1 || width > maxCanvasSide || height > maxCanvasSide) {
    return { ok: false, error: `picture is too large: ${width} × ${height} (at most ${maxCanvasSide} × ${maxCanvasSide})` };
  }
  try {
    const bitmap = await createImageBitmap(new Blob([bytes as Uint8Array<ArrayBuffer>]), { premultiplyAlpha: 'none' });
    // The header may have understated the picture; the canvas is never larger than the limit.
    if (bitmap.width > maxCanvasSide || bitmap.height > maxCanvasSide) {
      bitmap.close();
      return { ok: false, error: `picture is too large: ${bitmap.width} × ${bitmap.height} (at most ${maxCanvasSide} × ${maxCanvasSide})` };
    }
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    if (!context) return { ok: false, error: 'picture could not be decoded' };
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    const image = context.getImageData(0, 0, canvas.width, canvas.height);
    return { ok: true, width: image.width, height: image.height, rgba: new Uint8Array(image.data.buffer) };
  } catch {
    return { ok: false, error: 'picture could not be decoded' };
  }
}
