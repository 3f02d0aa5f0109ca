import { roundHalfUp } from './roundHalfUp';

/** How a custom brush paints: each cell its own colour, or its silhouette in the caller's colour. */
export type CustomBrushMode = 'colors' | 'mask';

/**
 * A brush for stamping. A pattern brush only names a saved custom brush and
 * must be replaced by that brush's custom form before it can be drawn.
 */
export type BrushSpec =
  | { kind: 'round' | 'square'; size: number }
  | {
      kind: 'custom';
      w: number;
      h: number;
      /** w·h entries, row by row: a colour text ("transparent" included) or null for an empty cell. */
      cells: (string | null)[];
      mode: CustomBrushMode;
    }
  | { kind: 'pattern'; brushId: string; mode?: CustomBrushMode };

export const maxBrushSize = 64;

/** The nearest whole size (halves up) within 1..64; a size that is not a number is 1. */
export function clampBrushSize(size: number): number {
  if (Number.isNaN(size)) return 1;
  return Math.min(maxBrushSize, Math.max(1, roundHalfUp(size)));
}
