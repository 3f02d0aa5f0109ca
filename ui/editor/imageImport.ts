import { maxCanvasSide } from '../core/document/canvasSideLimit';
import type { HexColor } from '../core/document/color';
import { rgbaHexAt } from '../core/raster/hexPixelTexts';
import { decodePicture } from '../io/decodePicture';
import { pictureSize } from '../io/pictureSize';
import { resampleNearest } from '../io/resampleNearest';
import type { ClipboardPicture } from './fileService';
import { importPreviewUrl } from './importPreview';

/** A picture waiting in the import dialog: its preview, its pixels and the name of what it becomes. */
export interface PendingImport {
  /** An object URL of the picture for the dialog's preview, released when the import ends. */
  imageUrl: string;
  originalWidth: number;
  originalHeight: number;
  /** Straight RGBA at the original size. */
  imageData: Uint8Array;
  name: string;
}

/** A pending picture at the size the user chose, ready to become a layer or a tab. */
export interface ConvertedImport {
  /** Colour texts row by row; "transparent" where the picture is clear. Made when read: a layer takes the RGBA only. */
  readonly pixels: HexColor[][];
  width: number;
  height: number;
  rgba: Uint8Array;
  name: string;
}

/**
 * Decodes a picture file into a pending import. A PNG, decoded by our own code, is previewed from
 * its pixels at the size shown; the formats the web view decodes anyway are previewed from the
 * file itself, as the web view shows them (a GIF moves). A picture that cannot be decoded fails
 * with `failure`.
 */
export async function stagePictureFile(bytes: Uint8Array, name: string, failure: string): Promise<PendingImport> {
  const decoded = await decodePicture(bytes);
  if (!decoded.ok) throw `${failure}: ${decoded.error}`;
  const { width, height, rgba } = decoded;
  const imageUrl =
    pictureSize(bytes)?.format === 'png' ? importPreviewUrl(rgba, width, height) : URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>]));
  return { imageUrl, originalWidth: width, originalHeight: height, imageData: rgba, name };
}

/**
 * A pending import of the clipboard's picture: a copied picture file staged as a file is, the
 * clipboard's own picture previewed from its pixels at the size shown; null when there is none.
 */
export async function stageClipboardPicture(picture: ClipboardPicture): Promise<PendingImport | null> {
  if (picture.kind === 'none') return null;
  if (picture.kind === 'file') return stagePictureFile(picture.bytes, picture.name, 'Failed to decode image');
  const { rgba, width, height } = picture;
  if (width < 1 || height < 1 || width > maxCanvasSide || height > maxCanvasSide) {
    throw `Failed to decode image: ${width} × ${height} is beyond ${maxCanvasSide} × ${maxCanvasSide}`;
  }
  return { imageUrl: importPreviewUrl(rgba, width, height), originalWidth: width, originalHeight: height, imageData: rgba, name: 'Clipboard' };
}

/** A side the user typed, made a whole number the canvas can hold. */
function importSide(value: number): number {
  return Math.min(maxCanvasSide, Math.max(1, Math.round(Number.isFinite(value) ? value : 1)));
}

/** The pending picture scaled to width × height without smoothing, as colour rows and RGBA. */
export function convertImport(pending: PendingImport, width: number, height: number): ConvertedImport {
  const [w, h] = [importSide(width), importSide(height)];
  const rgba = resampleNearest(pending.imageData, pending.originalWidth, pending.originalHeight, w, h);
  return {
    get pixels() {
      return Array.from({ length: h }, (_, y) => Array.from({ length: w }, (_, x) => rgbaHexAt(rgba, y * w + x)));
    },
    width: w,
    height: h,
    rgba,
    name: pending.name,
  };
}

export function releaseImport(pending: PendingImport): void {
  URL.revokeObjectURL(pending.imageUrl);
}
