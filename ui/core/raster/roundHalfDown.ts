/**
 * The nearest integer with halves going down (2.5 → 2, −2.5 → −3); anything
 * within 1e−9 above a half goes down too. The whole-pixel warp shortcuts use
 * it so that a shift of exactly half a pixel stays put.
 */
export function roundHalfDown(value: number): number {
  // 0 − … rather than unary minus, so that 0.5 gives 0 and not −0.
  return 0 - Math.floor(0.5 - value + 1e-9);
}
