/**
 * The nearest integer with halves going up, toward positive infinity
 * (2.5 → 3, −2.5 → −2), and never a negative zero, so that offsets and
 * shifts compare and print as plain integers.
 */
export function roundHalfUp(value: number): number {
  // Adding 0 turns the −0 of Math.round(−0.4) into 0.
  return Math.round(value) + 0;
}
