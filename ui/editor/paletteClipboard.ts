import type { HexColor } from '../core/document/color';

/** Palette colours copied in the palette panel, with their names. */
export interface PaletteClipboardPayload {
  colors: HexColor[];
  names: (string | null)[];
}

// One slot for the whole window, apart from the cel and layer clipboard.
let paletteClipboard: PaletteClipboardPayload | null = null;

export function setPaletteClipboard(payload: PaletteClipboardPayload): void {
  paletteClipboard = { colors: payload.colors.slice(), names: payload.names.slice() };
}

export function getPaletteClipboard(): PaletteClipboardPayload | null {
  return paletteClipboard;
}
