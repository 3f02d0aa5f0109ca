import { formatHexRgb, parseHexColor, packRgba, unpackRgba, type Color } from './color';
import { shiftOkhsl } from './okhslColor';
import type { Palette } from './palette';

/** The most variants a palette holds. */
export const maxPaletteVariants = 16;

/**
 * A named set of per-slot colour overrides. The active variant replaces the
 * base colours for display and export; pixels and base colours stay as they are.
 */
export interface PaletteVariant {
  /** Prefix "variant"; kept by the document file. */
  id: string;
  /** Trimmed, non-empty, at most 64 characters, unique among variants. */
  name: string;
  /** Override per slot; null or missing = the base colour shows. Never used for slot 0. */
  colors: (Color | null)[];
}

export function cloneVariants(variants: readonly PaletteVariant[]): PaletteVariant[] {
  return variants.map((variant) => ({ ...variant, colors: variant.colors.slice() }));
}

/** The variant's override of every slot of the palette, null where it has none. */
export function variantOverrides(palette: Palette, variant: PaletteVariant): (Color | null)[] {
  return palette.colors.map((_, slot) => variant.colors[slot] ?? null);
}

export function listVariants(palette: Palette): PaletteVariant[] {
  return palette.variants ?? [];
}

export function findVariant(palette: Palette, variantId: string | null | undefined): PaletteVariant | null {
  if (!variantId) return null;
  return listVariants(palette).find((variant) => variant.id === variantId) ?? null;
}

export function activeVariant(palette: Palette): PaletteVariant | null {
  return findVariant(palette, palette.activeVariantId);
}

/** The colour a slot shows under a variant (or its base colour without one). */
export function effectiveColor(palette: Palette, variant: PaletteVariant | null, slot: number): Color {
  if (variant && slot !== 0) {
    const override = variant.colors[slot];
    if (override !== null && override !== undefined) return override;
  }
  return palette.colors[slot] ?? 0;
}

export function effectiveColors(palette: Palette, variant: PaletteVariant | null): Color[] {
  if (!variant) return palette.colors.slice();
  return palette.colors.map((_, slot) => effectiveColor(palette, variant, slot));
}

export function countVariantOverrides(palette: Palette, variant: PaletteVariant): number {
  let count = 0;
  for (let slot = 1; slot < palette.colors.length; slot++) {
    const override = variant.colors[slot];
    if (override !== null && override !== undefined) count++;
  }
  return count;
}

/**
 * A new override list for the variant with the listed slots' shown colours
 * shifted in Okhsl (hue dh degrees, saturation ds and lightness dl percent).
 * Alpha is kept; slots that show transparent are skipped, and a slot that the
 * shift leaves unchanged gains no override it did not already have.
 */
export function shiftedVariantColors(
  palette: Palette,
  variant: PaletteVariant,
  slots: readonly number[],
  dh: number,
  ds: number,
  dl: number,
): (Color | null)[] {
  const overrides = variantOverrides(palette, variant);
  const handled = new Set<number>();
  for (const slot of slots) {
    if (!Number.isInteger(slot) || slot < 1 || slot >= overrides.length || handled.has(slot)) continue;
    handled.add(slot);
    const shown = effectiveColor(palette, variant, slot) >>> 0;
    const { r, g, b, a } = unpackRgba(shown);
    if (a === 0) continue;
    const shifted = unpackRgba(parseHexColor(shiftOkhsl(formatHexRgb(r, g, b), dh, ds, dl)));
    const result = packRgba(shifted.r, shifted.g, shifted.b, a);
    if (result !== shown || overrides[slot] !== null) overrides[slot] = result;
  }
  return overrides;
}
