import type { HexColor } from '../core/document/color';
import { countColors } from '../io/colorStatistics';
import { extractPalette } from '../io/extractPalette';
import { parsePaletteFile } from '../io/parsePaletteFile';
import type { EditingContext } from './editingContext';

/** What a palette import tells the user: the palette's title, or why nothing was imported. */
export type PaletteImportResult = { title: string } | { error: string };

/** Appends the colours that are new to the palette and names slots that have no name; one step. */
function appendColors(context: EditingContext, colors: HexColor[], names?: (string | null)[]): string | null {
  const result = context.runOp(names ? { op: 'importPalette', colors, names } : { op: 'importPalette', colors });
  return result.ok ? null : result.error;
}

/** A .hex or .gpl palette file added to the palette; its title is the file's own or the file name. */
export function importPaletteFile(context: EditingContext, fileName: string, text: string): PaletteImportResult {
  const parsed = parsePaletteFile(fileName, text);
  if (!parsed.ok) return { error: parsed.error };
  const error = appendColors(context, parsed.colors, parsed.names);
  if (error !== null) return { error };
  return { title: parsed.title ?? fileName.split('/').at(-1) ?? fileName };
}

/** A palette of at most maxColors colours taken from a picture and added to the palette. */
export function importPaletteFromImage(
  context: EditingContext,
  name: string,
  rgba: Uint8Array,
  maxColors: number,
): PaletteImportResult {
  const statistics = countColors(rgba);
  if (statistics.opaquePixels === 0) return { error: 'The image has no opaque pixels' };
  const error = appendColors(context, extractPalette(statistics, maxColors));
  return error === null ? { title: name } : { error };
}
