import type { Color } from '../../document/color';
import type { Document } from '../../document/document';
import type { Palette } from '../../document/palette';

/**
 * The palette as one drawing op resolves its colours against it: the
 * document's slots followed by the colours that the "add" policy will
 * append. The document's palette stays as it is until the op has passed
 * every check and calls `appendDraftColors`, so a refused op leaves no
 * colour behind.
 */
export interface PaletteDraft {
  /** The document's palette, left alone until the draft's colours are appended. */
  readonly palette: Palette;
  /** The palette's colours and, after them, the colours waiting to be appended; only `colors` is used. */
  readonly slots: Palette;
}

export function paletteDraft(document: Pick<Document, 'palette'>): PaletteDraft {
  return { palette: document.palette, slots: { colors: document.palette.colors.slice() } };
}

/** Appends the colours waiting in the draft to the document's palette, at the slots they were given. */
export function appendDraftColors(draft: PaletteDraft): void {
  const { colors } = draft.palette;
  const waiting: readonly Color[] = draft.slots.colors;
  for (let slot = colors.length; slot < waiting.length; slot++) colors.push(waiting[slot]);
}
