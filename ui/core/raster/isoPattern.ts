/**
 * The run lengths of an isometric stair: along the major axis the line runs
 * each length in turn, cycling, and steps one pixel across after each run.
 * [2] is the 2:1 pixel-art diagonal, [1, 2] a 3:2 slope.
 */
export type IsoPattern = readonly number[];

/** The 2:1 stair, used wherever no valid pattern is given. */
export const defaultIsoPattern: IsoPattern = [2];

const longestRun = 64;

/**
 * Reads a pattern typed as comma-separated run lengths, blanks around each
 * allowed. Any piece that is not an integer 1..64, an empty one included,
 * gives the default pattern instead.
 */
export function parseIsoPattern(text: string): IsoPattern {
  const runs = text.split(',').map((piece) => piece.trim());
  const valid = runs.every((piece) => /^\d+$/.test(piece) && Number(piece) >= 1 && Number(piece) <= longestRun);
  return valid ? runs.map(Number) : defaultIsoPattern;
}
