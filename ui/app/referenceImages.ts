import { decodeForgivingBase64 } from '../core/document/base64Bytes';
import { decodePng } from '../io/decodePng';

/** Pictures for the stage are held at most this large on their longer side. */
const largestHeldSide = 2048;

/**
 * A canvas holding the PNG given as base64 (without a data-URL prefix), or null when the text does
 * not decode as a PNG or the picture is empty.
 */
export async function decodePngBase64(text: string): Promise<HTMLCanvasElement | null> {
  const bytes = decodeForgivingBase64(text);
  if (!bytes) return null;
  const picture = await decodePng(bytes);
  if (!picture.ok || picture.width === 0 || picture.height === 0) return null;
  return rgbaCanvas(picture.rgba, picture.width, picture.height);
}

/** A canvas holding straight RGBA pixels; null without a drawing context. */
export function rgbaCanvas(rgba: Uint8Array, width: number, height: number): HTMLCanvasElement | null {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  if (!context) return null;
  context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  return canvas;
}

/** The canvas itself when its longer side is at most 2,048 px, else a smoothly scaled copy that fits. */
export function downscaleImage(canvas: HTMLCanvasElement): HTMLCanvasElement {
  const longer = Math.max(canvas.width, canvas.height);
  if (longer <= largestHeldSide) return canvas;
  return scaledCopy(canvas, largestHeldSide / longer, true) ?? canvas;
}

/** A copy scaled by the factor (each side rounded, at least 1); null without a drawing context. */
export function scaledCopy(canvas: HTMLCanvasElement, factor: number, smooth: boolean): HTMLCanvasElement | null {
  const copy = document.createElement('canvas');
  copy.width = Math.max(1, Math.round(canvas.width * factor));
  copy.height = Math.max(1, Math.round(canvas.height * factor));
  const context = copy.getContext('2d');
  if (!context) return null;
  context.imageSmoothingEnabled = smooth;
  if (smooth) context.imageSmoothingQuality = 'high';
  context.drawImage(canvas, 0, 0, copy.width, copy.height);
  return copy;
}
