import type { PaletteFileResult } from './paletteFileResult';
import { parseGplPalette } from './parseGplPalette';
import { parseHexPalette } from './parseHexPalette';

/** A palette file read by the kind its extension names (.hex or .gpl, any letter case). */
export function parsePaletteFile(fileName: string, text: string): PaletteFileResult {
  const extension = fileName.slice(fileName.lastIndexOf('.')).toLowerCase();
  if (extension === '.hex') return parseHexPalette(text);
  if (extension === '.gpl') return parseGplPalette(text);
  return { ok: false, error: `unsupported palette file: ${fileName} (.hex / .gpl)` };
}
