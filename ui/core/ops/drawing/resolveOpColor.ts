import { isColorText, parseHexColor } from '../../document/color';
import { findOrAddColor, indexOfColor, nearestColorIndex } from '../../document/paletteColorLookup';
import { plainValueText } from '../../document/plainValueText';
import type { PaletteDraft } from './paletteDraft';

/** How a drawing op turns a colour text into a palette slot. */
export type PalettePolicy = 'add' | 'snap' | 'reject';

export function isPalettePolicy(value: unknown): value is PalettePolicy {
  return value === 'add' || value === 'snap' || value === 'reject';
}

/** The op's palette policy ("add" when it names none), or the message that refuses it. */
export function readPalettePolicy(value: unknown): PalettePolicy | string {
  if (value === undefined) return 'add';
  if (isPalettePolicy(value)) return value;
  return `invalid palette policy: ${plainValueText(value)} (expected add | snap | reject)`;
}

/**
 * The slot a colour text paints under the policy, or the message that
 * refuses it. "transparent", an absent colour and any colour of alpha 0 are
 * slot 0; a text that is no colour is refused rather than read as some
 * colour. "add" gives a new colour the next free slot of the draft; it
 * reaches the document's palette only when the op appends the draft, and
 * that change is not part of the recorded step.
 */
export function resolveOpColor(draft: PaletteDraft, color: unknown, policy: PalettePolicy): number | string {
  if (color !== undefined && (typeof color !== 'string' || !isColorText(color))) {
    return `color must be a color string (hex or transparent), got: ${plainValueText(color)}`;
  }
  const parsed = parseHexColor(color);
  if ((parsed & 0xff) === 0) return 0;
  const slots = draft.slots;
  switch (policy) {
    case 'add': {
      const slot = findOrAddColor(slots, parsed);
      return slot >= 0 ? slot : "palette is full (255 opaque colors): remove a color or use palette:'snap'";
    }
    case 'snap':
      return nearestColorIndex(slots, parsed);
    case 'reject': {
      const slot = indexOfColor(slots, parsed);
      return slot >= 0 ? slot : `color ${plainValueText(color)} is not in the palette (palette policy: reject)`;
    }
  }
}
