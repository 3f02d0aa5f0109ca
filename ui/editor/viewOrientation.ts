/** How a floating view turns its picture: quarter turns, then mirror flips. */
export interface ViewOrientation {
  rot: 0 | 1 | 2 | 3;
  flipH: boolean;
  flipV: boolean;
}

/** A 2 × 2 matrix [a, b, c, d]. */
export type OrientationMatrix = readonly [number, number, number, number];

const rotations: readonly OrientationMatrix[] = [
  [1, 0, 0, 1],
  [0, -1, 1, 0],
  [-1, 0, 0, -1],
  [0, 1, -1, 0],
];

/**
 * The eight orientations: the four turns, then the four turns mirrored. A vertical flip is a
 * horizontal one turned half way round, so these reach every orientation.
 */
export const viewOrientations: readonly ViewOrientation[] = [false, true].flatMap((flipH) =>
  ([0, 1, 2, 3] as const).map((rot) => ({ rot, flipH, flipV: false })),
);

/** The orientation's matrix: the rotation's, a and b negated for a horizontal flip, c and d for a vertical one. */
export function orientationMatrix({ rot, flipH, flipV }: ViewOrientation): OrientationMatrix {
  const [a, b, c, d] = rotations[rot];
  const h = flipH ? -1 : 1;
  const v = flipV ? -1 : 1;
  // Adding 0 turns a negated 0 into a plain one, so matrices compare by value.
  return [a * h + 0, b * h + 0, c * v + 0, d * v + 0];
}

const diagonals = {
  main: [0, 1, 1, 0],
  anti: [0, -1, -1, 0],
} as const satisfies Record<string, OrientationMatrix>;

/**
 * The orientation after mirroring over a diagonal: the first of the eight whose matrix is the
 * diagonal flip times the given one; the given one when none is.
 */
export function flipOrientationDiagonal(orientation: ViewOrientation, diagonal: keyof typeof diagonals): ViewOrientation {
  const [p, q, r, s] = diagonals[diagonal];
  const [a, b, c, d] = orientationMatrix(orientation);
  const product = [p * a + q * c, p * b + q * d, r * a + s * c, r * b + s * d].map((value) => value + 0);
  const found = viewOrientations.find((candidate) =>
    orientationMatrix(candidate).every((value, i) => value === product[i]),
  );
  return found ?? orientation;
}
