/**
 * The smallest value in [low, high] for which `test` holds, or high + 1 when
 * none does; `test` must be false up to some value and true from there on.
 * Gallops from `low` first, so a nearby answer costs a few tests.
 */
export function firstTrue(low: bigint, high: bigint, test: (value: bigint) => boolean): bigint {
  let below = low - 1n;
  let atOrAbove = high + 1n;
  for (let stride = 1n; below + stride <= high; stride *= 2n) {
    const probe = below + stride;
    if (test(probe)) {
      atOrAbove = probe;
      break;
    }
    below = probe;
  }
  while (atOrAbove - below > 1n) {
    const middle = below + (atOrAbove - below) / 2n;
    if (test(middle)) atOrAbove = middle;
    else below = middle;
  }
  return atOrAbove > high ? high + 1n : atOrAbove;
}
