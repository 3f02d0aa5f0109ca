import type { Document } from '../core/document/document';
import { variantExportFiles } from '../core/document/variantExportFiles';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameExport } from '../core/raster/blendFrame';

/** One picture of a per-variant export: the frame in one variant's colours, under its own file name. */
export interface VariantExportPicture {
  filename: string;
  /** The variant's name, or the title for the base colours. */
  name: string;
  width: number;
  height: number;
  rgba: Uint8Array;
}

export interface VariantExportPictures {
  files: VariantExportPicture[];
  /** The first file name that repeats an earlier one (ignoring case); then no file is made. */
  collision: string | null;
}

/**
 * A frame once in the base colours and once in each palette variant, ready to be written as PNG
 * files side by side. Names that would overwrite each other make no pictures at all.
 */
export function variantExportPixels(document: Document, frameId: string, title: string): VariantExportPictures {
  const { items, collision } = variantExportFiles(document.palette, title);
  if (collision !== null) return { files: [], collision };
  const files = items.map(({ variantId, name, filename }) => ({
    filename,
    name,
    width: document.width,
    height: document.height,
    rgba: flattenFrameExport(applyPaletteVariant(document, variantId), frameId),
  }));
  return { files, collision: null };
}
