import { formatHexColor, parseHexColor, type HexColor } from '../core/document/color';
import { rampDarkEnd } from '../core/document/colorRamp';
import type { Document } from '../core/document/document';
import { indexOfColor } from '../core/document/paletteColorLookup';
import { activeVariant, effectiveColor } from '../core/document/paletteVariant';
import { baseColorOf } from './baseColor';

/** The colours of an iso solid's three faces. */
export interface IsoFaces {
  top: HexColor;
  left: HexColor;
  right: HexColor;
}

/** The palette slots of an iso solid's three faces. */
export interface IsoFaceSlots {
  top: number;
  left: number;
  right: number;
}

/**
 * The slots an iso solid takes from the first ramp holding the current
 * colour's slot: the slot on top, its neighbour toward the ramp's light end
 * on the left and toward its dark end on the right (an end slot stands in
 * for a missing neighbour). Null for a transparent colour, a slot in no ramp
 * or in a ramp of one slot, or a face beyond the palette.
 */
export function isoFaceSlots(document: Document, currentColor: HexColor): IsoFaceSlots | null {
  const { palette } = document;
  const color = parseHexColor(baseColorOf(palette, currentColor));
  if (color === 0) return null;
  const slot = indexOfColor(palette, color);
  const ramp = document.ramps.find((candidate) => candidate.indices.includes(slot));
  if (slot < 1 || !ramp || ramp.indices.length < 2) return null;
  const { indices } = ramp;
  if (indices.some((index) => index >= palette.colors.length)) return null;
  const at = indices.indexOf(slot);
  const next = indices[Math.min(at + 1, indices.length - 1)];
  const previous = indices[Math.max(at - 1, 0)];
  const darkFront = rampDarkEnd(indices.map((index) => formatHexColor(palette.colors[index]))) === 'front';
  return { top: slot, left: darkFront ? next : previous, right: darkFront ? previous : next };
}

/** The colours of the iso faces as the active variant shows them; null where `isoFaceSlots` is. */
export function isoFaces(document: Document, currentColor: HexColor): IsoFaces | null {
  const slots = isoFaceSlots(document, currentColor);
  if (!slots) return null;
  const { palette } = document;
  const variant = activeVariant(palette);
  const shown = (index: number) => formatHexColor(effectiveColor(palette, variant, index));
  return { top: shown(slots.top), left: shown(slots.left), right: shown(slots.right) };
}
