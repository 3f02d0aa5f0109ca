import type { Document } from '../../document/document';
import { listVariants, type PaletteVariant } from '../../document/paletteVariant';
import { plainValueText } from '../../document/plainValueText';

/** The variant the id names, or the message that refuses it. */
export function variantParam(document: Pick<Document, 'palette'>, variantId: unknown): PaletteVariant | string {
  const variant = listVariants(document.palette).find((candidate) => candidate.id === variantId);
  return variant ?? `unknown variant: ${plainValueText(variantId)}`;
}
