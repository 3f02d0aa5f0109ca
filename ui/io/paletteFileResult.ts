import type { HexColor } from '../core/document/color';

/** A palette read from a file or the palette site: colours in lower case with their names, or why it could not be read. */
export type PaletteFileResult =
  | { ok: true; colors: HexColor[]; names: (string | null)[]; title: string | null }
  | { ok: false; error: string };

/** The lines of a palette file, each trimmed, counted from 1 by their position in this list. */
export function paletteFileLines(text: string): string[] {
  return text.split(/\r?\n/).map((line) => line.trim());
}
