/** Width × height bytes in row order; a non-zero byte means selected. */
export type SelectionMask = Uint8Array;

export interface SavedSelection {
  /** Prefix "sel". */
  id: string;
  /** Trimmed, non-empty, unique among saved selections. */
  name: string;
  /** At least one pixel set. */
  mask: SelectionMask;
}
