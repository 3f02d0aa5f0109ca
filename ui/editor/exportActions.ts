import type { Document } from '../core/document/document';
import type { ExportRecipe, PartExportMode } from '../core/document/exportRecipe';
import { variantExportFiles } from '../core/document/variantExportFiles';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameExport } from '../core/raster/blendFrame';
import { clipRectToCanvas } from '../core/raster/clipRectToCanvas';
import { planSliceExport } from '../io/planSliceExport';
import { renderRegionImage } from '../io/renderFrameImage';
import { sanitizeFileName } from '../io/sanitizeFileName';
import { validFrameId } from './activeView';
import type { EditingContext } from './editingContext';

/** One PNG an export writes: its file name, what it shows and its pixels. */
export interface PixelFile {
  filename: string;
  name: string;
  width: number;
  height: number;
  rgba: Uint8Array;
}

/** The files of a per-variant export, or none with the file name two variants share. */
export interface VariantPixelFiles {
  files: PixelFile[];
  collision: string | null;
}

/** The files of a slice export, or none with the collision; slices off the canvas are named. */
export interface SlicePixelFiles {
  files: PixelFile[];
  collision: string | null;
  skipped: string[];
}

/**
 * The pictures the window's export flows write, read from the active frame of the document as
 * every export reads it (its active palette variant applied): one per palette variant, and the
 * slices cut from the frame.
 */
export class ExportActions {
  constructor(
    private readonly context: EditingContext,
    private readonly exportDoc: () => Document,
  ) {}

  private activeFrameOf(document: Document): string {
    return validFrameId(document, this.context.activeFrameId, 'first');
  }

  /** The document's saved export recipes; none at all removes the list. Not an undo step. */
  setExportRecipes(recipes: readonly ExportRecipe[]): void {
    const { document, history } = this.context;
    if (recipes.length === 0) delete document.exports;
    else document.exports = [...recipes];
    history.touch();
    this.context.notify();
  }

  /**
   * Stores how a layered export writes each named part: "bake" is kept on the part, "explode" (the
   * default) removes the setting. Not an undo step; the document is touched only when one changes.
   */
  setPartExportModes(choices: ReadonlyMap<string, PartExportMode>): void {
    const { document, history } = this.context;
    let changed = false;
    for (const part of document.clips) {
      const choice = choices.get(part.id);
      if (choice === undefined || choice === (part.exportMode ?? 'explode')) continue;
      if (choice === 'bake') part.exportMode = 'bake';
      else delete part.exportMode;
      changed = true;
    }
    if (!changed) return;
    history.touch();
    this.context.notify();
  }

  /** The active frame once with the base colours and once per variant, named after the title. */
  exportVariantPixels(title: string): VariantPixelFiles {
    const source = this.context.document;
    const { items, collision } = variantExportFiles(source.palette, title);
    if (collision !== null) return { files: [], collision };
    const frameId = this.activeFrameOf(source);
    const files = items.map((item) => {
      const document = applyPaletteVariant(source, item.variantId);
      return {
        filename: item.filename,
        name: item.name,
        width: document.width,
        height: document.height,
        rgba: flattenFrameExport(document, frameId),
      };
    });
    return { files, collision: null };
  }

  /** Every slice marked for export, cut from the active frame at the scale. */
  exportSlicePixels(scale = 1): SlicePixelFiles {
    const document = this.exportDoc();
    const plan = planSliceExport(document);
    if (plan.collision !== null) return { files: [], collision: plan.collision, skipped: plan.skipped };
    const frameId = this.activeFrameOf(document);
    const files = plan.items.map((item) => ({
      filename: item.filename,
      name: item.slice.name,
      ...renderRegionImage(document, frameId, item.rect, scale),
    }));
    return { files, collision: null, skipped: plan.skipped };
  }

  /** One slice, clipped to the canvas, at the scale; null when it is gone or wholly off the canvas. */
  exportOneSlicePixels(sliceId: string, scale = 1): PixelFile | null {
    const document = this.exportDoc();
    const slice = document.slices.find((candidate) => candidate.id === sliceId);
    const rect = slice && clipRectToCanvas(slice, document.width, document.height);
    if (!slice || !rect) return null;
    return {
      filename: `${sanitizeFileName(slice.name)}.png`,
      name: slice.name,
      ...renderRegionImage(document, this.activeFrameOf(document), rect, scale),
    };
  }
}

/** The export actions as the editor offers them. */
export const exportMembers = [
  'setExportRecipes',
  'setPartExportModes',
  'exportVariantPixels',
  'exportSlicePixels',
  'exportOneSlicePixels',
] as const satisfies readonly (keyof ExportActions)[];
