import type { Document } from '../core/document/document';
import type { ExportRecipe } from '../core/document/exportRecipe';
import { validateExportRecipe } from '../core/document/exportRecipeValidation';
import type { BatchArgs } from './batchArgs';
import { findExportRecipe } from './findExportRecipe';

/**
 * The recipes a batch run makes of one document: the ad-hoc one of `--kind`, else the named saved
 * ones, else every saved one. Throws the message that ends the run when one cannot be had.
 */
export function chooseBatchRecipes(args: BatchArgs, path: string, document: Document): ExportRecipe[] {
  if (args.kind !== null) {
    const adHoc: Record<string, unknown> = { name: 'cli', kind: args.kind };
    for (const key of ['tag', 'split', 'scale', 'template', 'dir'] as const) {
      if (args[key] !== null) adHoc[key] = args[key];
    }
    if (!args.json) adHoc.writeJson = false;
    const validated = validateExportRecipe(adHoc);
    if (!validated.ok) throw new Error(validated.error);
    return [validated.recipe];
  }
  const saved = document.exports ?? [];
  if (args.recipes.length > 0) {
    return args.recipes.map((name) => {
      const recipe = findExportRecipe(document, name);
      if (recipe) return recipe;
      const names = saved.length > 0 ? saved.map((candidate) => candidate.name).join(', ') : 'none';
      throw new Error(`${path}: no recipe named '${name}' (saved: ${names})`);
    });
  }
  if (saved.length === 0) {
    throw new Error(
      `${path}: no saved recipes — pass --kind png|gif|sequence|spritesheet|psd, or save a recipe in the app`,
    );
  }
  return saved;
}
