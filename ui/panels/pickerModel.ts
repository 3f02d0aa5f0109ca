import { formatHexRgb, readHexRgb, toByte, type HexColor } from '../core/document/color';
import { clampUnit, okhslToRgb, rgbToOkhsl } from '../core/document/okhslColor';
import { hsvToRgb, rgbToHsv } from './hsvColor';

/** The colour model the picker edits in (the setting `picker.mode`). */
export type PickerMode = 'okhsl' | 'hsv' | 'rgb';

/** Where the picker stands: hue, and the square's x and y, each 0..1. */
export interface PickerPosition {
  h: number;
  x: number;
  y: number;
}

/** A picker value split into its colour ("#rrggbb", lower case) and its alpha digits (two, or none). */
export interface PickerValue {
  color: HexColor;
  alpha: string;
}

export function splitPickerValue(value: HexColor): PickerValue {
  if (value.length === 9) return { color: value.slice(0, 7).toLowerCase(), alpha: value.slice(7).toLowerCase() };
  return { color: value.toLowerCase(), alpha: '' };
}

/** "#rrggbb" of channel values, each rounded (halves up) and clamped to a byte. */
export function formatChannels(r: number, g: number, b: number): HexColor {
  return formatHexRgb(toByte(r), toByte(g), toByte(b));
}

/** The square and strip position that shows the colour in the mode (HSV: h, s, v; Okhsl: h, s, l). */
export function positionOfColor(mode: PickerMode, color: HexColor): PickerPosition {
  const { r, g, b } = readHexRgb(color);
  if (mode === 'okhsl') {
    const { h, s, l } = rgbToOkhsl(r, g, b);
    return { h: Number.isFinite(h) ? h : 0, x: clampUnit(Number.isFinite(s) ? s : 0), y: clampUnit(l) };
  }
  const { h, s, v } = rgbToHsv(r, g, b);
  return { h, x: s, y: v };
}

/** The colour at a position of the square and strip in the mode. */
export function colorAtPosition(mode: PickerMode, { h, x, y }: PickerPosition): HexColor {
  const { r, g, b } = mode === 'okhsl' ? okhslToRgb(h, x, y) : hsvToRgb(h, x, y);
  return formatChannels(r, g, b);
}

/**
 * What a committed hex entry gives: six digits keep the current alpha,
 * eight digits bring their own; anything else is ignored (null).
 */
export function hexEntryValue(typed: string, alpha: string): HexColor | null {
  const digits = typed.replace(/[#\s]/g, '').toLowerCase();
  if (/^[0-9a-f]{6}$/.test(digits)) return `#${digits}${alpha}`;
  if (/^[0-9a-f]{8}$/.test(digits)) return `#${digits}`;
  return null;
}
