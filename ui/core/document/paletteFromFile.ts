import { parseHexColor, type Color } from './color';
import { isFileObject, isIntegerIn, isNonBlankText, isNonEmptyText, requiredList, type FileFields } from './fileValueChecks';
import {
  effectiveGridCols,
  effectiveGridRows,
  maxGridCols,
  maxGridRows,
  paletteSlotLimit,
  type Palette,
  type PaletteCell,
} from './palette';
import { maxPaletteVariants, type PaletteVariant } from './paletteVariant';
import { refuseDocument } from './unreadableDocument';

/**
 * The slot colours of a stored palette list: each entry a colour text or
 * null. A list longer than a byte can index keeps its first 256 slots; an
 * empty list gives the transparent slot alone.
 */
export function paletteColorsFromFile(fields: FileFields): Color[] {
  const entries = requiredList(fields, 'palette');
  if (!entries.every((entry) => entry === null || typeof entry === 'string')) {
    refuseDocument('a palette entry is not a colour text');
  }
  const colors = (entries as (string | null)[]).slice(0, paletteSlotLimit).map((entry) => parseHexColor(entry));
  return colors.length > 0 ? colors : [0];
}

function slotNamesFromFile(value: unknown, slotCount: number): (string | null)[] | undefined {
  if (!Array.isArray(value)) return undefined;
  const names: (string | null)[] = [];
  for (let slot = 0; slot < slotCount; slot++) {
    const entry: unknown = value[slot];
    names.push(isNonBlankText(entry) ? entry.trim() : null);
  }
  return names.some((name) => name !== null) ? names : undefined;
}

/** Grid cells of the slots after 0; a cell outside the grid, or one an earlier slot holds, is dropped. */
function slotPositionsFromFile(value: unknown, palette: Palette): (PaletteCell | null)[] | undefined {
  if (!Array.isArray(value)) return undefined;
  const cols = effectiveGridCols(palette);
  const rows = effectiveGridRows(palette);
  const taken = new Set<number>();
  const positions: (PaletteCell | null)[] = [null];
  for (let slot = 1; slot < palette.colors.length; slot++) {
    const entry: unknown = value[slot];
    let cell: PaletteCell | null = null;
    if (isFileObject(entry) && isIntegerIn(entry.x, 0, cols - 1) && isIntegerIn(entry.y, 0, rows - 1)) {
      const key = entry.y * cols + entry.x;
      if (!taken.has(key)) {
        taken.add(key);
        cell = { x: entry.x, y: entry.y };
      }
    }
    positions.push(cell);
  }
  return positions.some((cell) => cell !== null) ? positions : undefined;
}

/** The overrides a stored variant names: a colour text with alpha above 0 counts, anything else keeps the base. */
function variantColorsFromFile(value: unknown, slotCount: number): (Color | null)[] {
  const entries: unknown[] = Array.isArray(value) ? value : [];
  const colors: (Color | null)[] = [null];
  for (let slot = 1; slot < slotCount; slot++) {
    const entry = entries[slot];
    const color = isNonEmptyText(entry) ? parseHexColor(entry) : 0;
    colors.push(color !== 0 ? color : null);
  }
  return colors;
}

/** The first 16 variants with a fresh id and a name; a later one with a used id is dropped. */
function variantsFromFile(value: unknown, slotCount: number): PaletteVariant[] {
  if (!Array.isArray(value)) return [];
  const variants: PaletteVariant[] = [];
  const ids = new Set<string>();
  for (const entry of value) {
    if (variants.length >= maxPaletteVariants) break;
    if (!isFileObject(entry) || !isNonEmptyText(entry.id) || ids.has(entry.id) || !isNonBlankText(entry.name)) continue;
    ids.add(entry.id);
    variants.push({ id: entry.id, name: entry.name.trim(), colors: variantColorsFromFile(entry.colors, slotCount) });
  }
  return variants;
}

/** The palette of a version 4 to 6 record with the extras that hold against its slots. */
export function paletteFromFile(fields: FileFields): Palette {
  const palette: Palette = { colors: paletteColorsFromFile(fields) };
  const slotCount = palette.colors.length;
  const names = slotNamesFromFile(fields.paletteNames, slotCount);
  if (names) palette.names = names;
  if (isIntegerIn(fields.paletteGridCols, 1, maxGridCols)) palette.gridCols = fields.paletteGridCols;
  if (isIntegerIn(fields.paletteGridRows, 1, maxGridRows)) palette.gridRows = fields.paletteGridRows;
  const positions = slotPositionsFromFile(fields.palettePositions, palette);
  if (positions) palette.positions = positions;
  const variants = variantsFromFile(fields.paletteVariants, slotCount);
  if (variants.length > 0) {
    palette.variants = variants;
    const active = fields.paletteActiveVariant;
    if (variants.some((variant) => variant.id === active)) palette.activeVariantId = active as string;
  }
  return palette;
}
