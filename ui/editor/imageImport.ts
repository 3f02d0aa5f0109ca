import { maxCanvasSide } from '../core/document/canvasSideLimit';
import type { HexColor } from '../core/document/color';
import { rgbaHexAt } from '../core/raster/hexPixelTexts';
import { decodePicture } from '../io/decodePicture';
import { encodePng } from '../io/encodePng';
import { resampleNearest } from '../io/resampleNearest';
import type { ClipboardPicture } from './fileService';

/** A picture waiting in the import dialog: its preview, its pixels and the name of what it becomes. */
export interface PendingImport {
  /** An object URL of the picture, for the dialog's preview; released when the import ends. */
  imageUrl: string;
  originalWidth: number;
  originalHeight: number;
  /** Straight RGBA at the original size. */
  imageData: Uint8Array;
  name: string;
}

/** A pending picture at the size the user chose, ready to become a layer or a tab. */
export interface ConvertedImport {
  /** Colour texts row by row; "transparent" where the picture is clear. */
  pixels: HexColor[][];
  width: number;
  height: number;
  rgba: Uint8Array;
  name: string;
}

function objectUrl(bytes: Uint8Array, type?: string): string {
  return URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>], type ? { type } : {}));
}

/**
 * Decodes a picture file into a pending import previewed from the file itself. A picture that
 * cannot be decoded fails with `failure`.
 */
export async function stagePictureFile(bytes: Uint8Array, name: string, failure: string): Promise<PendingImport> {
  const decoded = await decodePicture(bytes);
  if (!decoded.ok) throw `${failure}: ${decoded.error}`;
  return { imageUrl: objectUrl(bytes), originalWidth: decoded.width, originalHeight: decoded.height, imageData: decoded.rgba, name };
}

/**
 * A pending import of the clipboard's picture: a copied picture file previewed from itself, the
 * clipboard's own picture previewed as a PNG; null when there is none.
 */
export async function stageClipboardPicture(picture: ClipboardPicture): Promise<PendingImport | null> {
  if (picture.kind === 'none') return null;
  if (picture.kind === 'file') return stagePictureFile(picture.bytes, picture.name, 'Failed to decode image');
  const { rgba, width, height } = picture;
  if (width < 1 || height < 1 || width > maxCanvasSide || height > maxCanvasSide) {
    throw `Failed to decode image: ${width} × ${height} is beyond ${maxCanvasSide} × ${maxCanvasSide}`;
  }
  const imageUrl = objectUrl(encodePng(rgba, width, height), 'image/png');
  return { imageUrl, originalWidth: width, originalHeight: height, imageData: rgba, name: 'Clipboard' };
}

/** A side the user typed, made a whole number the canvas can hold. */
function importSide(value: number): number {
  return Math.min(maxCanvasSide, Math.max(1, Math.round(Number.isFinite(value) ? value : 1)));
}

/** The pending picture scaled to width × height without smoothing, as colour rows and RGBA. */
export function convertImport(pending: PendingImport, width: number, height: number): ConvertedImport {
  const [w, h] = [importSide(width), importSide(height)];
  const rgba = resampleNearest(pending.imageData, pending.originalWidth, pending.originalHeight, w, h);
  const pixels = Array.from({ length: h }, (_, y) => Array.from({ length: w }, (_, x) => rgbaHexAt(rgba, y * w + x)));
  return { pixels, width: w, height: h, rgba, name: pending.name };
}

export function releaseImport(pending: PendingImport): void {
  URL.revokeObjectURL(pending.imageUrl);
}
