import { formatHexRgb } from '../core/document/color';
import { paletteFileLines, type PaletteFileResult } from './paletteFileResult';

const headerLine = /^GIMP Palette$/i;
const fieldLine = /^(name|columns|channels)\s*:(.*)$/i;
const colorLine = /^(\d{1,3})\s+(\d{1,3})\s+(\d{1,3})(?:\s+(.*))?$/;

/** A GIMP palette: the "GIMP Palette" line, optional Name/Columns/Channels fields, "R G B name" lines and "#" comments. */
export function parseGplPalette(text: string): PaletteFileResult {
  const lines = paletteFileLines(text);
  const first = lines.findIndex((line) => line !== '');
  if (first < 0 || !headerLine.test(lines[first])) return { ok: false, error: '.gpl file must start with "GIMP Palette"' };
  const colors: string[] = [];
  const names: (string | null)[] = [];
  let title: string | null = null;
  for (let index = first + 1; index < lines.length; index++) {
    const line = lines[index];
    if (line === '' || line.startsWith('#')) continue;
    const field = fieldLine.exec(line);
    if (field) {
      if (field[1].toLowerCase() === 'name') title = field[2].trim() || null;
      continue;
    }
    const match = colorLine.exec(line);
    if (!match) return { ok: false, error: `.gpl line ${index + 1} is not "R G B [name]": "${line}"` };
    const [r, g, b] = [match[1], match[2], match[3]].map(Number);
    if (r > 255 || g > 255 || b > 255) return { ok: false, error: `.gpl line ${index + 1} has a channel over 255` };
    const name = (match[4] ?? '').trim();
    colors.push(formatHexRgb(r, g, b));
    names.push(name === '' || name === 'Untitled' ? null : name);
  }
  if (colors.length === 0) return { ok: false, error: '.gpl file contains no colors' };
  return { ok: true, colors, names, title };
}
