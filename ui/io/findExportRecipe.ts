import type { Document } from '../core/document/document';
import type { ExportRecipe } from '../core/document/exportRecipe';

/** The document's saved recipe of exactly that name. */
export function findExportRecipe(document: Pick<Document, 'exports'>, name: string): ExportRecipe | undefined {
  return document.exports?.find((recipe) => recipe.name === name);
}
