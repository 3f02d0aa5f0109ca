import { paletteFileLines, type PaletteFileResult } from './paletteFileResult';

const hexLine = /^#?([0-9a-f]{6}|[0-9a-f]{8})$/i;

/** A .hex palette: one colour of six or eight hex digits a line; ";" and "//" start comment lines. */
export function parseHexPalette(text: string): PaletteFileResult {
  const colors: string[] = [];
  const lines = paletteFileLines(text);
  for (let index = 0; index < lines.length; index++) {
    const line = lines[index];
    if (line === '' || line.startsWith(';') || line.startsWith('//')) continue;
    const match = hexLine.exec(line);
    if (!match) return { ok: false, error: `.hex line ${index + 1} is not a hex color: "${line}"` };
    colors.push(`#${match[1].toLowerCase()}`);
  }
  if (colors.length === 0) return { ok: false, error: '.hex file contains no colors' };
  return { ok: true, colors, names: colors.map(() => null), title: null };
}
