/** A stepper's next value: one step up or down, kept within its bounds. */
export function stepNumber(value: number, delta: number, min: number, max: number): number {
  return Math.max(min, Math.min(max, value + delta));
}
