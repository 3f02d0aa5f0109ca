export type ExportKind = 'png' | 'gif' | 'sequence' | 'spritesheet' | 'psd';

export type SheetWrap =
  | { kind: 'auto' }
  | { kind: 'columns'; columns: number }
  | { kind: 'maxWidth'; maxWidth: number };

/** Sprite-sheet options; only the options given are stored. */
export interface SheetOptions {
  layout?: 'rows' | 'hstrip' | 'vstrip';
  wrap?: SheetWrap;
  spacing?: 0 | 1 | 2;
  mergeDuplicates?: boolean;
  listType?: 'hash' | 'array';
}

export type PartExportMode = 'explode' | 'bake';

/**
 * A saved, named export description in its normalised form. Defaults are
 * never stored: no split "none", no scale 1, no empty dir, no psdFrames
 * "animation", writeJson only as false.
 */
export interface ExportRecipe {
  /** Trimmed, non-empty, unique within a document. */
  name: string;
  kind: ExportKind;
  tag?: string;
  split?: 'tags' | 'layers';
  scale?: 2 | 4 | 8;
  template?: string;
  dir?: string;
  sheet?: SheetOptions;
  writeJson?: false;
  psdFrames?: 'current' | 'groups';
  /** Part name → how a PSD export treats it; never empty. */
  parts?: Map<string, PartExportMode>;
}

export function cloneExportRecipe(recipe: ExportRecipe): ExportRecipe {
  const copy: ExportRecipe = { ...recipe };
  if (recipe.sheet) {
    copy.sheet = { ...recipe.sheet };
    if (recipe.sheet.wrap) copy.sheet.wrap = { ...recipe.sheet.wrap };
  }
  if (recipe.parts) copy.parts = new Map(recipe.parts);
  return copy;
}
