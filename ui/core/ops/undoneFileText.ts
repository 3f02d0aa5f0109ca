import { decodeForgivingBase64 } from '../document/base64Bytes';
import type { CelRecord, DocumentFile } from '../document/documentFile';

/*
 * Test support: the saved text of a document compared after an undo or redo with the text it must
 * give back, less the differences that undo and redo are meant to leave.
 */

interface CelTable {
  images: string[];
  cels: CelRecord[];
}

const parsed = (text: string) => JSON.parse(text) as DocumentFile;

/** The images and cels of the document and of each part, by the part's id. */
function celTables(file: DocumentFile): Map<string | undefined, CelTable> {
  const tables = new Map<string | undefined, CelTable>([[undefined, file]]);
  for (const clip of file.clips ?? []) tables.set(clip.id, clip);
  return tables;
}

/** The cels the filter keeps, in their order, with the images numbered again by first use. */
function keptCels(table: CelTable, keep: (cel: CelRecord) => boolean): CelTable {
  const images: string[] = [];
  const renumbered = new Map<number, number>();
  const cels = table.cels.filter(keep).map((cel) => {
    if (!renumbered.has(cel.image)) renumbered.set(cel.image, images.push(table.images[cel.image]) - 1);
    return { ...cel, image: renumbered.get(cel.image)! };
  });
  return { images, cels };
}

const isBlankImage = (text: string | undefined) => decodeForgivingBase64(text ?? '')?.every((value) => value === 0) ?? false;

/**
 * The text with the palette cut to `length` slots: colours that a drawing appends under "add" are
 * appended outside its undo step, so they stay after the undo, with their empty names, positions
 * and variant overrides.
 */
export function withPaletteCut(text: string, length: number): string {
  const file = parsed(text);
  file.palette = file.palette.slice(0, length);
  if (file.paletteNames) file.paletteNames = file.paletteNames.slice(0, length);
  if (file.palettePositions) file.palettePositions = file.palettePositions.slice(0, length);
  for (const variant of file.paletteVariants ?? []) variant.colors = variant.colors.slice(0, length);
  return JSON.stringify(file);
}

export const paletteLength = (text: string) => parsed(text).palette.length;

/**
 * The text without the empty cels that undoing a link leaves where `before` had no cel: a link
 * gives every linked frame a cel first, and its undo gives back the images, not the absence of a
 * cel.
 */
export function withoutCelsLeftByLinks(text: string, before: string): string {
  const file = parsed(text);
  const had = celTables(parsed(before));
  for (const [id, table] of celTables(file)) {
    const cels = new Set(had.get(id)?.cels.map(({ layer, frame }) => `${layer}:${frame}`));
    const kept = keptCels(table, ({ layer, frame, image }) => cels.has(`${layer}:${frame}`) || !isBlankImage(table.images[image]));
    Object.assign(table, kept);
  }
  return JSON.stringify(file);
}

/**
 * The text with every cel table in layer and frame order. Where an undo left the empty cels of a
 * link, a later cel of the same step that its undo took away comes back after them on redo.
 */
export function withCelsInKeyOrder(text: string): string {
  const file = parsed(text);
  for (const table of celTables(file).values()) {
    table.cels.sort((a, b) => a.layer - b.layer || a.frame - b.frame);
    Object.assign(table, keptCels(table, () => true));
  }
  return JSON.stringify(file);
}

/** What a step's undo and redo give back even where they leave unrecorded edits: every image and cel. */
export function celTablesOf(text: string): unknown {
  return [...celTables(parsed(text))].map(([id, { images, cels }]) => ({ id, images, cels }));
}
