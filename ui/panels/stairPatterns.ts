import type { UiTextKey } from '../resources/uiTextCatalog';

/** A staircase the line tools can snap to: its setting value, run lengths and the text key of its tooltip. */
export interface StairPattern {
  value: string;
  runs: readonly number[];
  titleKey: UiTextKey & `tool.iso.stair${string}`;
}

export const stairPatterns: readonly StairPattern[] = [
  { value: '1', runs: [1], titleKey: 'tool.iso.stair1' },
  { value: '2', runs: [2], titleKey: 'tool.iso.stair2' },
  { value: '3', runs: [3], titleKey: 'tool.iso.stair3' },
  { value: '4', runs: [4], titleKey: 'tool.iso.stair4' },
  { value: '1,2', runs: [1, 2], titleKey: 'tool.iso.stair12' },
  { value: '1,1,2', runs: [1, 1, 2], titleKey: 'tool.iso.stair112' },
];

export const stairGlyphColumns = 12;
export const stairGlyphRows = 5;

/**
 * The cells of a stair pattern's icon: one run per row, cycling through the run lengths, each
 * starting where the last one ended, until the columns or rows run out; centred vertically.
 */
export function stairGlyphCells(runs: readonly number[]): [number, number][] {
  const cells: [number, number][] = [];
  let column = 0;
  let row = 0;
  while (column < stairGlyphColumns && row < stairGlyphRows) {
    const length = runs[row % runs.length];
    for (let step = 0; step < length && column + step < stairGlyphColumns; step++) cells.push([column + step, row]);
    column += length;
    row += 1;
  }
  const shift = Math.floor((stairGlyphRows - row) / 2);
  return cells.map(([x, y]) => [x, y + shift]);
}
