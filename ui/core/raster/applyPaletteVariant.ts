import type { Document } from '../document/document';
import { activeVariant, effectiveColors, findVariant } from '../document/paletteVariant';

/**
 * The document as a palette variant colours it: a shallow copy whose palette
 * colours are the variant's, for compositing and export. The variant is the
 * active one when no id is given, none for null; the document itself comes
 * back when no variant applies (none active, null, or an id of no variant).
 */
export function applyPaletteVariant<T extends Pick<Document, 'palette'>>(document: T, variantId?: string | null): T {
  const { palette } = document;
  const variant = variantId === undefined ? activeVariant(palette) : findVariant(palette, variantId);
  if (!variant) return document;
  return { ...document, palette: { ...palette, colors: effectiveColors(palette, variant) } };
}
