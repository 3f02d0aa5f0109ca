/** Scale factors that a handle drag snaps to, tried in this order. */
export const scaleSnapFactors: readonly number[] = [0.25, 0.5, 1, 2, 3, 4, 5, 6, 7, 8];

/** Within 8 % of a snap factor's size the factor wins. */
const snapWindow = 0.08;

/**
 * Snaps a scale factor to the first snap factor whose window holds its size,
 * keeping its sign, so that a mirrored drag snaps like a plain one.
 */
export function snapScaleFactor(factor: number): number {
  const size = Math.abs(factor);
  for (const snap of scaleSnapFactors) {
    if (Math.abs(size - snap) <= snapWindow * snap) return factor < 0 ? -snap : snap;
  }
  return factor;
}
