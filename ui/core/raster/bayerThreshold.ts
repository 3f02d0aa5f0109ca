/** The 4×4 ordered-dither matrix, rows top to bottom, read at [y mod 4][x mod 4]. */
export const bayerMatrix: readonly (readonly number[])[] = [
  [0, 8, 2, 10],
  [12, 4, 14, 6],
  [3, 11, 1, 9],
  [15, 7, 13, 5],
];

/** The matrix entry at a canvas position; negative coordinates wrap to the positive residue. */
export function bayerValue(x: number, y: number): number {
  return bayerMatrix[wrap4(y)][wrap4(x)];
}

/**
 * The dither threshold of a canvas pixel, between 1/32 and 31/32. Anchored
 * to the canvas, so neighbouring fills share one pattern.
 */
export function bayerThreshold(x: number, y: number): number {
  return (bayerValue(x, y) + 0.5) / 16;
}

function wrap4(value: number): number {
  return ((value % 4) + 4) % 4;
}
