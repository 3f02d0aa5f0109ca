import { formatHexColor, type Color, type HexColor } from '../core/document/color';
import type { Document } from '../core/document/document';
import { effectiveGridCols, slotNames, slotPositions } from '../core/document/palette';
import { activeVariant, countVariantOverrides, listVariants, variantOverrides } from '../core/document/paletteVariant';
import type { EditorSnapshot } from './editorSnapshot';

/** The palette's part of the snapshot. */
export type PaletteView = Pick<
  EditorSnapshot,
  | 'palette'
  | 'paletteBase'
  | 'paletteOverrides'
  | 'variants'
  | 'activeVariantId'
  | 'paletteNames'
  | 'palettePositions'
  | 'paletteGridCols'
  | 'paletteGridRows'
  | 'ramps'
>;

/** The colours as hex texts; slot 0 is always "transparent". */
export function hexPalette(colors: readonly Color[]): HexColor[] {
  return colors.map((color, slot) => (slot === 0 ? 'transparent' : formatHexColor(color)));
}

/** The fingerprint of the colours shown: each as an unsigned number, joined by ",". */
export function paletteFingerprint(colors: readonly Color[]): string {
  return colors.map((color) => color >>> 0).join(',');
}

/**
 * The palette as the palette panel reads it, given the shown colours as hex
 * texts (the one list object of this palette state, so that images, ramps and
 * the panel share it).
 */
export function paletteView(document: Document, shownHex: readonly HexColor[]): PaletteView {
  const { palette } = document;
  const variant = activeVariant(palette);
  const overrides = variant ? variantOverrides(palette, variant) : null;
  return {
    palette: shownHex,
    paletteBase: hexPalette(palette.colors),
    paletteOverrides: palette.colors.map((_, slot) => slot > 0 && overrides !== null && overrides[slot] !== null),
    variants: listVariants(palette).map((entry) => ({
      id: entry.id,
      name: entry.name,
      overrides: countVariantOverrides(palette, entry),
    })),
    activeVariantId: variant?.id ?? null,
    paletteNames: slotNames(palette),
    palettePositions: slotPositions(palette).map((cell) => (cell ? { x: cell.x, y: cell.y } : null)),
    paletteGridCols: effectiveGridCols(palette),
    paletteGridRows: palette.gridRows ?? null,
    ramps: document.ramps.map((ramp) => ({
      id: ramp.id,
      name: ramp.name,
      indices: ramp.indices.slice(),
      colors: ramp.indices.map((slot) => shownHex[slot] ?? 'transparent'),
      cycle: ramp.cycle ? { ...ramp.cycle } : null,
    })),
  };
}
