import type { Document } from '../core/document/document';
import type { ExportRecipe } from '../core/document/exportRecipe';
import type { PsdExportOptions } from './encodePsd';
import { resolvePartExportModes } from './partExportModes';

/**
 * What a PSD recipe asks of the writer for a document: the frame shown first, the recipe's frame
 * mode ("animation" unless it says otherwise) and its part settings over the parts' own.
 */
export function psdRecipeOptions(
  document: Document,
  recipe: Pick<ExportRecipe, 'psdFrames' | 'parts'>,
  frameId?: string,
): PsdExportOptions {
  return {
    frameId: frameId ?? document.frames[0]?.id,
    frames: recipe.psdFrames ?? 'animation',
    parts: resolvePartExportModes(document, recipe.parts),
  };
}
