import type { PaletteFileResult } from './paletteFileResult';

const hexDigits = /^(?:[0-9a-f]{6}|[0-9a-f]{8})$/i;

/** The palette site's JSON description of one palette: its `colors` as bare hex digits and its `name`. */
export function parseLospecPalette(text: string): PaletteFileResult {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return { ok: false, error: 'Lospec response is not JSON' };
  }
  if (typeof value !== 'object' || value === null || !Array.isArray((value as { colors?: unknown }).colors)) {
    return { ok: false, error: 'Lospec response has no colors array' };
  }
  const { colors: entries, name } = value as { colors: unknown[]; name?: unknown };
  const colors: string[] = [];
  for (const entry of entries) {
    if (typeof entry !== 'string' || !hexDigits.test(entry)) {
      return { ok: false, error: `Lospec response has a non-hex color: ${JSON.stringify(entry) ?? String(entry)}` };
    }
    colors.push(`#${entry.toLowerCase()}`);
  }
  if (colors.length === 0) return { ok: false, error: 'Lospec palette contains no colors' };
  const title = typeof name === 'string' && name.trim() !== '' ? name.trim() : null;
  return { ok: true, colors, names: colors.map(() => null), title };
}
