import type { Document } from '../core/document/document';
import type { ExportScale, SheetOptions } from '../core/document/exportRecipe';
import { sheetLayout, type SheetLayout, type SpriteSheetOptions } from '../io/spriteSheet';
import { framesOfRange, type FrameRangeChoice } from './frameRangeChoice';

export type SheetWrapChoice = 'auto' | 'columns' | 'width';
export type SheetJsonChoice = 'hash' | 'array' | 'none';

/** The sprite-sheet dialog's fields as the user left them. */
export interface SpriteSheetForm {
  range: FrameRangeChoice;
  mergeDuplicates: boolean;
  layout: NonNullable<SheetOptions['layout']>;
  wrap: SheetWrapChoice;
  /** Digits as typed; empty or 0 counts as 1. */
  columns: string;
  maxWidth: string;
  spacing: NonNullable<SheetOptions['spacing']>;
  scale: ExportScale;
  json: SheetJsonChoice;
}

export const defaultSpriteSheetForm: SpriteSheetForm = {
  range: null,
  mergeDuplicates: false,
  layout: 'rows',
  wrap: 'auto',
  columns: '4',
  maxWidth: '2048',
  spacing: 0,
  scale: 1,
  json: 'hash',
};

/** The sheet the dialog exports: its options for the builder and whether the JSON is written. */
export type SpriteSheetChoice = SpriteSheetOptions & { frameIds: string[]; imageFileName: ''; writeJson: boolean };

/** What the dialog shows and exports for its fields. */
export interface SpriteSheetPreview {
  choice: SpriteSheetChoice;
  layout: SheetLayout;
  /** Cells saved by merging (frames − cells); while above 0 the JSON cannot be left out. */
  savedCells: number;
  jsonChoices: SheetJsonChoice[];
}

function countOf(digits: string): number {
  return Math.max(1, Number(digits) || 0);
}

/** The sheet options, the layout's result and the JSON choices that the fields give. */
export function spriteSheetPreview(document: Document, form: SpriteSheetForm): SpriteSheetPreview {
  const { frameIds } = framesOfRange(document, form.range);
  const wrap: SheetOptions['wrap'] =
    form.wrap === 'columns'
      ? { kind: 'columns', columns: countOf(form.columns) }
      : form.wrap === 'width'
        ? { kind: 'maxWidth', maxWidth: countOf(form.maxWidth) }
        : { kind: 'auto' };
  const options: SpriteSheetOptions = {
    frameIds,
    layout: form.layout,
    wrap: form.layout === 'rows' ? wrap : { kind: 'auto' },
    spacing: form.spacing,
    mergeDuplicates: form.mergeDuplicates,
    scale: form.scale,
    imageFileName: '',
  };
  const layout = sheetLayout(document, options);
  const savedCells = form.mergeDuplicates ? layout.frames - layout.cells : 0;
  const json = savedCells > 0 && form.json === 'none' ? 'hash' : form.json;
  return {
    choice: {
      ...options,
      frameIds,
      imageFileName: '',
      listType: json === 'array' ? 'array' : 'hash',
      writeJson: json !== 'none',
    },
    layout,
    savedCells,
    jsonChoices: savedCells > 0 ? ['hash', 'array'] : ['hash', 'array', 'none'],
  };
}
