/** A named rectangle of the canvas. */
export interface Slice {
  /** Prefix "slice". */
  id: string;
  /** Trimmed, non-empty, unique among slices. */
  name: string;
  /** May lie outside the canvas. */
  x: number;
  y: number;
  /** At least 1. */
  w: number;
  h: number;
  /** Default true. */
  export: boolean;
}
