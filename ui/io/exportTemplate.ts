import type { ExportRecipe, TemplateToken } from '../core/document/exportRecipe';
import { templateTokens } from '../core/document/exportRecipe';
import { sanitizeFileName } from './sanitizeFileName';

export type TemplateValues = Partial<Record<TemplateToken, string>>;

/**
 * The recipe's file-name template, with the tokens added that keep its files apart: the tag when
 * split by tags, the layer when split by layers, the frame for a sequence.
 */
export function recipeTemplate(recipe: Pick<ExportRecipe, 'kind' | 'split' | 'template'>): string {
  const fallback = recipe.kind === 'sequence' ? '{title}_{tag}_{layer}_{frame}' : '{title}_{tag}_{layer}';
  let template = recipe.template ?? fallback;
  if (recipe.split === 'tags' && !template.includes('{tag}')) template += '_{tag}';
  if (recipe.split === 'layers' && !template.includes('{layer}')) template += '_{layer}';
  const numbered = template.includes('{frame}') || template.includes('{frame0}');
  if (recipe.kind === 'sequence' && !numbered) template += '_{frame}';
  return template;
}

const knownTokens: ReadonlySet<string> = new Set(templateTokens);

/**
 * The template with each token replaced by its value made safe for a file name (nothing when it
 * has none), runs of "_" and "-" shortened to their first character and trimmed from both ends:
 * a missing tag leaves no stray separators. An empty result is "untitled".
 */
export function fillTemplate(template: string, values: TemplateValues): string {
  const filled = template.replace(/\{([^}]*)\}/g, (token, name: string) =>
    knownTokens.has(name) ? sanitizeFileName(values[name as TemplateToken] ?? '') : token,
  );
  const tidied = filled.replace(/[_-]{2,}/g, (run) => run[0]).replace(/^[_-]+|[_-]+$/g, '');
  return tidied || 'untitled';
}
