import {
  exportKinds,
  exportScales,
  exportSplits,
  psdFrameModes,
  sheetLayouts,
  sheetListTypes,
  sheetSpacings,
  templateTokens,
  type ExportKind,
  type ExportRecipe,
  type ExportScale,
  type PartExportMode,
  type SheetOptions,
  type SheetWrap,
} from './exportRecipe';

/*
 * Recipes come from files, agents and the command line, so validation takes
 * any value, stops at the first problem and never throws. What it accepts is
 * the normalised form: trimmed, defaults left out, unknown keys dropped.
 */

export type ExportRecipeValidation = { ok: true; recipe: ExportRecipe } | { ok: false; error: string };

type Fields = Record<string, unknown>;

/** A message, or the normalised value to store (undefined: store nothing). */
type Checked<T> = { error: string } | { value: T | undefined };

function isObject(value: unknown): value is Fields {
  return typeof value === 'object' && value !== null;
}

function isPlainObject(value: unknown): value is Fields {
  if (!isObject(value) || Array.isArray(value)) return false;
  const prototype: unknown = Object.getPrototypeOf(value);
  return prototype === Object.prototype || prototype === null;
}

function includes<T>(list: readonly T[], value: unknown): value is T {
  return list.includes(value as T);
}

function isCountAtLeastOne(value: unknown): value is number {
  return Number.isInteger(value) && (value as number) >= 1;
}

/** Every text between a "{" and the next "}", in order of appearance. */
function templateTokenNames(template: string): string[] {
  return [...template.matchAll(/\{([^}]*)\}/g)].map((match) => match[1]);
}

function checkTemplate(template: unknown): string | null {
  if (typeof template !== 'string' || template.trim() === '') return 'template must not be empty';
  if (template.includes('/') || template.includes('\\')) return "template must not contain '/' (use dir for subfolders)";
  const unknown = templateTokenNames(template).filter((name) => !includes(templateTokens, name));
  if (unknown.length === 0) return null;
  const known = templateTokens.map((name) => `{${name}}`).join(' ');
  return `unknown template token(s): ${unknown.map((name) => `{${name}}`).join(', ')} (known: ${known})`;
}

function hasPlainSegments(path: string): boolean {
  return path.split('/').every((segment) => segment !== '' && segment !== '.' && segment !== '..');
}

function checkDir(dir: unknown): Checked<string> {
  if (dir === undefined || dir === '') return { value: undefined };
  if (typeof dir !== 'string') return { error: 'dir must be a string' };
  if (dir.includes('\\')) return { error: "dir must use '/' separators" };
  if (dir.startsWith('/') || /^[A-Za-z]:/.test(dir)) return { error: 'dir must be relative to the document folder' };
  if (!hasPlainSegments(dir)) return { error: "dir must be plain relative segments (no '', '.', or '..')" };
  return { value: dir };
}

function normalizedWrap(wrap: Fields): SheetWrap | null {
  if (wrap.kind === 'auto') return { kind: 'auto' };
  if (wrap.kind === 'columns' && isCountAtLeastOne(wrap.columns)) return { kind: 'columns', columns: wrap.columns };
  if (wrap.kind === 'maxWidth' && isCountAtLeastOne(wrap.maxWidth)) return { kind: 'maxWidth', maxWidth: wrap.maxWidth };
  return null;
}

function checkSheet(sheet: unknown): Checked<SheetOptions> {
  if (sheet === undefined) return { value: undefined };
  if (!isObject(sheet) || Array.isArray(sheet)) return { error: 'recipe.sheet must be an object' };
  const options: SheetOptions = {};
  if (sheet.layout !== undefined) {
    if (!includes(sheetLayouts, sheet.layout)) return { error: 'sheet.layout must be rows | hstrip | vstrip' };
    options.layout = sheet.layout;
  }
  if (sheet.wrap !== undefined) {
    if (!isObject(sheet.wrap)) return { error: 'sheet.wrap must be an object' };
    const wrap = normalizedWrap(sheet.wrap);
    if (!wrap) {
      return { error: "sheet.wrap must be {kind:'auto'} | {kind:'columns', columns} | {kind:'maxWidth', maxWidth}" };
    }
    options.wrap = wrap;
  }
  if (sheet.spacing !== undefined) {
    if (!includes(sheetSpacings, sheet.spacing)) return { error: 'sheet.spacing must be 0 | 1 | 2' };
    options.spacing = sheet.spacing;
  }
  if (sheet.mergeDuplicates !== undefined) {
    if (typeof sheet.mergeDuplicates !== 'boolean') return { error: 'sheet.mergeDuplicates must be a boolean' };
    options.mergeDuplicates = sheet.mergeDuplicates;
  }
  if (sheet.listType !== undefined) {
    if (!includes(sheetListTypes, sheet.listType)) return { error: 'sheet.listType must be hash | array' };
    options.listType = sheet.listType;
  }
  return { value: Object.keys(options).length > 0 ? options : undefined };
}

function checkParts(parts: unknown): Checked<Map<string, PartExportMode>> {
  if (parts === undefined) return { value: undefined };
  if (!isPlainObject(parts)) return { error: "recipe.parts must be an object {partName: 'explode' | 'bake'}" };
  const modes = new Map<string, PartExportMode>();
  for (const [name, mode] of Object.entries(parts)) {
    if (mode !== 'explode' && mode !== 'bake') return { error: `recipe.parts['${name}'] must be 'explode' or 'bake'` };
    modes.set(name, mode);
  }
  return { value: modes.size > 0 ? modes : undefined };
}

/** The psd-only fields of a recipe of the given kind, checked and normalised. */
function checkPsdFields(kind: ExportKind, fields: Fields, recipe: ExportRecipe): string | null {
  if (kind !== 'psd') {
    return fields.psdFrames !== undefined || fields.parts !== undefined
      ? 'psdFrames / parts apply to kind:"psd" only'
      : null;
  }
  if (recipe.tag !== undefined || recipe.split !== undefined || recipe.scale !== undefined) {
    return 'psd writes the whole document as one file: drop tag / split / scale';
  }
  if (fields.psdFrames !== undefined) {
    if (!includes(psdFrameModes, fields.psdFrames)) return 'recipe.psdFrames must be one of animation | current | groups';
    if (fields.psdFrames !== 'animation') recipe.psdFrames = fields.psdFrames;
  }
  const parts = checkParts(fields.parts);
  if ('error' in parts) return parts.error;
  if (parts.value) recipe.parts = parts.value;
  return null;
}

/** The recipe in its stored form, or the first reason it cannot be one. */
export function validateExportRecipe(value: unknown): ExportRecipeValidation {
  const fail = (error: string): ExportRecipeValidation => ({ ok: false, error });
  if (!isObject(value)) return fail('recipe must be an object');
  const { name, kind, tag, split, scale } = value;
  if (typeof name !== 'string' || name.trim() === '') return fail('recipe.name must be a non-empty string');
  if (!includes(exportKinds, kind)) return fail(`recipe.kind must be one of ${exportKinds.join(' | ')}`);
  const recipe: ExportRecipe = { name: name.trim(), kind };
  if (tag !== undefined) {
    if (typeof tag !== 'string' || tag === '') return fail('recipe.tag must be a non-empty string');
    recipe.tag = tag;
  }
  if (split !== undefined && split !== 'none') {
    if (split !== 'tags' && split !== 'layers') return fail(`recipe.split must be one of ${exportSplits.join(' | ')}`);
    if (split === 'tags' && recipe.tag !== undefined) return fail("recipe.tag cannot be combined with split:'tags'");
    recipe.split = split;
  }
  if (scale !== undefined && scale !== 1) {
    if (!includes(exportScales, scale)) return fail(`recipe.scale must be one of ${exportScales.join(', ')}`);
    recipe.scale = scale as Exclude<ExportScale, 1>;
  }
  if (value.template !== undefined) {
    const problem = checkTemplate(value.template);
    if (problem) return fail(problem);
    recipe.template = value.template as string;
  }
  const dir = checkDir(value.dir);
  if ('error' in dir) return fail(dir.error);
  if (dir.value !== undefined) recipe.dir = dir.value;
  const sheet = checkSheet(value.sheet);
  if ('error' in sheet) return fail(sheet.error);
  if (sheet.value) recipe.sheet = sheet.value;
  if (value.writeJson !== undefined) {
    if (typeof value.writeJson !== 'boolean') return fail('recipe.writeJson must be a boolean');
    if (!value.writeJson) recipe.writeJson = false;
  }
  const psdProblem = checkPsdFields(kind, value, recipe);
  return psdProblem ? fail(psdProblem) : { ok: true, recipe };
}
