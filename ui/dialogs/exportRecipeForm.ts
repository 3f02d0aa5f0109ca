import type { Document } from '../core/document/document';
import type { ExportKind, ExportRecipe, ExportScale, ExportSplit, PsdFrameMode } from '../core/document/exportRecipe';
import { validateExportRecipe } from '../core/document/exportRecipeValidation';
import { planExportRecipe, type ExportPlan } from '../io/planExportRecipe';

/** The recipe dialog's fields as the user left them. */
export interface RecipeForm {
  name: string;
  kind: ExportKind;
  /** A tag's name; empty for every frame. */
  tag: string;
  split: ExportSplit;
  scale: ExportScale;
  template: string;
  dir: string;
  writeJson: boolean;
  psdFrames: PsdFrameMode;
  /** Settings of a loaded recipe that the form does not show, kept so that running it keeps them. */
  kept: Pick<ExportRecipe, 'sheet' | 'parts'>;
}

export const defaultRecipeForm: RecipeForm = {
  name: '',
  kind: 'png',
  tag: '',
  split: 'none',
  scale: 1,
  template: '',
  dir: '',
  writeJson: true,
  psdFrames: 'animation',
  kept: {},
};

/** A saved recipe in the dialog's fields. */
export function recipeFormOf(recipe: ExportRecipe): RecipeForm {
  return {
    name: recipe.name,
    kind: recipe.kind,
    tag: recipe.tag ?? '',
    split: recipe.split ?? 'none',
    scale: recipe.scale ?? 1,
    template: recipe.template ?? '',
    dir: recipe.dir ?? '',
    writeJson: recipe.writeJson !== false,
    psdFrames: recipe.psdFrames ?? 'animation',
    kept: { sheet: recipe.sheet, parts: recipe.parts },
  };
}

/** The name a recipe gets when its name field is left blank: "psd", or the kind with its split and tag. */
export function recipePlaceholderName(form: Pick<RecipeForm, 'kind' | 'split' | 'tag'>): string {
  if (form.kind === 'psd') return 'psd';
  let name: string = form.kind;
  if (form.split !== 'none') name += `-${form.split}`;
  if (form.tag !== '' && form.split !== 'tags') name += `-${form.tag}`;
  return name;
}

/** The recipe the fields describe, before validation: only what applies to the kind is given. */
export function recipeValueOf(form: RecipeForm): Record<string, unknown> {
  const psd = form.kind === 'psd';
  const value: Record<string, unknown> = { name: form.name.trim() || recipePlaceholderName(form), kind: form.kind };
  if (!psd) {
    if (form.split !== 'tags' && form.tag !== '') value.tag = form.tag;
    value.split = form.split;
    value.scale = form.scale;
  }
  if (form.template.trim() !== '') value.template = form.template.trim();
  if (form.dir.trim() !== '') value.dir = form.dir.trim();
  if (form.kind === 'spritesheet') {
    value.writeJson = form.writeJson;
    if (form.kept.sheet) value.sheet = form.kept.sheet;
  }
  if (psd) {
    value.psdFrames = form.psdFrames;
    if (form.kept.parts) value.parts = Object.fromEntries(form.kept.parts);
  }
  return value;
}

/** What the fields come to: the validation's refusal, or the recipe with the files it would write. */
export type RecipePreview = { ok: false; error: string } | { ok: true; recipe: ExportRecipe; plan: ExportPlan };

/** Validates the fields and plans the recipe over the document, titled by the base name. */
export function recipePreview(document: Document, form: RecipeForm, baseName: string): RecipePreview {
  const checked = validateExportRecipe(recipeValueOf(form));
  if (!checked.ok) return checked;
  return { ok: true, recipe: checked.recipe, plan: planExportRecipe(document, checked.recipe, { title: baseName }) };
}
