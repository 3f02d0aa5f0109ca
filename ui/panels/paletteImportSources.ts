import type { PaletteImportResult } from '../editor/paletteImports';

/** A picture picked to take a palette from, or why it could not be read. */
export type PickedPaletteImage = { name: string; rgba: Uint8Array } | { error: string };

/**
 * Where the palette panel's imports come from; the window supplies them over its file dialogs and
 * the palette site. Null answers a dialog the user closed.
 */
export interface PaletteImportSources {
  /** A `.hex` or `.gpl` file the user picks, added to the palette. */
  importFile(): Promise<PaletteImportResult | null>;
  /** The palette the user's text names on the palette site, added to the palette unless called off first. */
  importFromSite(input: string, calledOff?: AbortSignal): Promise<PaletteImportResult>;
  /** A picture the user picks, decoded. */
  pickImage(): Promise<PickedPaletteImage | null>;
}
