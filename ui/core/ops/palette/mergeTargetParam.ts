import { isColorText, parseHexColor } from '../../document/color';
import type { Palette } from '../../document/palette';
import { indexOfColor } from '../../document/paletteColorLookup';
import { plainValueText } from '../../document/plainValueText';

/**
 * The slot that takes the pixels of a removed slot, or the message that
 * refuses the choice: "clear" is slot 0; {mergeTo} names a slot by number or
 * by colour text, and a fully transparent colour text names slot 0. A text
 * that is no colour names no slot.
 */
export function mergeTargetParam(palette: Palette, onUsed: unknown, removed: number): number | string {
  if (onUsed === 'clear') return 0;
  const mergeTo = typeof onUsed === 'object' && onUsed !== null ? (onUsed as { mergeTo?: unknown }).mergeTo : undefined;
  let slot = -1;
  if (typeof mergeTo === 'number') slot = mergeTo;
  else if (typeof mergeTo === 'string' && isColorText(mergeTo)) {
    const color = parseHexColor(mergeTo);
    slot = (color & 0xff) === 0 ? 0 : indexOfColor(palette, color);
  }
  if (!Number.isInteger(slot) || slot < 0 || slot >= palette.colors.length) {
    return `mergeTo is not in the palette: ${plainValueText(mergeTo)}`;
  }
  if (slot === removed) return 'mergeTo must differ from the removed index';
  return slot;
}
