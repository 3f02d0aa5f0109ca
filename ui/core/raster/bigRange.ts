import { bigMax, bigMin } from './bigIntArithmetic';

/** An inclusive range of integers. */
export type BigRange = readonly [bigint, bigint];

/** The values of the ranges that lie in [floor, ceiling], as sorted, disjoint ranges. */
export function unionOfRanges(ranges: readonly BigRange[], floor: bigint, ceiling: bigint): BigRange[] {
  const cut = ranges
    .map(([low, high]): BigRange => [bigMax(low, floor), bigMin(high, ceiling)])
    .filter(([low, high]) => low <= high)
    .sort((p, q) => (p[0] < q[0] ? -1 : p[0] > q[0] ? 1 : 0));
  const merged: [bigint, bigint][] = [];
  for (const [low, high] of cut) {
    const previous = merged[merged.length - 1];
    if (previous && low <= previous[1] + 1n) previous[1] = bigMax(previous[1], high);
    else merged.push([low, high]);
  }
  return merged;
}

export function inRange(value: bigint, [low, high]: BigRange): boolean {
  return value >= low && value <= high;
}
