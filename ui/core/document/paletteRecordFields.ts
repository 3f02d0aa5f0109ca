import { formatHexColor } from './color';
import type { DocumentFile } from './documentFile';
import { slotNames, slotPositions, type Palette } from './palette';
import { findVariant, variantOverrides } from './paletteVariant';

/** The palette keys of the document file, in write order; the extras only where they hold something. */
export type PaletteRecordFields = Pick<
  DocumentFile,
  | 'palette'
  | 'paletteNames'
  | 'palettePositions'
  | 'paletteGridCols'
  | 'paletteGridRows'
  | 'paletteVariants'
  | 'paletteActiveVariant'
>;

export function paletteRecordFields(palette: Palette): PaletteRecordFields {
  const fields: PaletteRecordFields = { palette: palette.colors.map(formatHexColor) };
  const names = slotNames(palette).map((name) => (name ? name : null));
  if (names.some((name) => name !== null)) fields.paletteNames = names;
  const positions = slotPositions(palette).map((cell) => (cell ? { x: cell.x, y: cell.y } : null));
  if (positions.some((cell) => cell !== null)) fields.palettePositions = positions;
  if (palette.gridCols !== undefined) fields.paletteGridCols = palette.gridCols;
  if (palette.gridRows !== undefined) fields.paletteGridRows = palette.gridRows;
  if (palette.variants && palette.variants.length > 0) {
    fields.paletteVariants = palette.variants.map((variant) => ({
      id: variant.id,
      name: variant.name,
      colors: variantOverrides(palette, variant).map((color, slot) =>
        slot === 0 || color === null ? null : formatHexColor(color),
      ),
    }));
  }
  const active = findVariant(palette, palette.activeVariantId);
  if (active) fields.paletteActiveVariant = active.id;
  return fields;
}
