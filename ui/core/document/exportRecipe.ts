export type ExportKind = 'png' | 'gif' | 'sequence' | 'spritesheet' | 'psd';

/*
 * The recipe vocabularies, each in the order in which messages list it.
 */
export const exportKinds: readonly ExportKind[] = ['png', 'gif', 'sequence', 'spritesheet', 'psd'];
export const exportSplits = ['none', 'tags', 'layers'] as const;
export const templateTokens = ['title', 'tag', 'layer', 'frame', 'frame0'] as const;
export const psdFrameModes = ['animation', 'current', 'groups'] as const;
export const exportScales = [1, 2, 4, 8] as const;

export type ExportSplit = (typeof exportSplits)[number];
export type TemplateToken = (typeof templateTokens)[number];
export type PsdFrameMode = (typeof psdFrameModes)[number];
export type ExportScale = (typeof exportScales)[number];

export const sheetLayouts = ['rows', 'hstrip', 'vstrip'] as const;
export const sheetSpacings = [0, 1, 2] as const;
export const sheetListTypes = ['hash', 'array'] as const;

export type SheetWrap =
  | { kind: 'auto' }
  | { kind: 'columns'; columns: number }
  | { kind: 'maxWidth'; maxWidth: number };

/** Sprite-sheet options; only the options given are stored. */
export interface SheetOptions {
  layout?: (typeof sheetLayouts)[number];
  wrap?: SheetWrap;
  spacing?: (typeof sheetSpacings)[number];
  mergeDuplicates?: boolean;
  listType?: (typeof sheetListTypes)[number];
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
  split?: Exclude<ExportSplit, 'none'>;
  scale?: Exclude<ExportScale, 1>;
  template?: string;
  dir?: string;
  sheet?: SheetOptions;
  writeJson?: false;
  psdFrames?: Exclude<PsdFrameMode, 'animation'>;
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
