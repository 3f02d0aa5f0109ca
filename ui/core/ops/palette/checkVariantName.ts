import type { Palette } from '../../document/palette';
import { listVariants } from '../../document/paletteVariant';
import { uniqueNameParam } from './uniqueNameParam';

export const maxVariantNameLength = 64;

/** The trimmed variant name, or the message that refuses it; `exceptId` is the variant being renamed. */
export function checkVariantName(palette: Palette, value: unknown, exceptId?: string): { name: string } | string {
  return uniqueNameParam(value, listVariants(palette), 'variant', { exceptId, maxLength: maxVariantNameLength });
}
