import { formatHexColor, type HexColor } from '../core/document/color';
import type { Palette } from '../core/document/palette';
import type { Rect } from '../core/document/rect';
import type { HexRows } from './pixelBlocks';

/** Rows of a block with no pixel in it. */
export function emptyRows(width: number, height: number): HexRows {
  return Array.from({ length: height }, () => new Array<HexColor | null>(width).fill(null));
}

/** A copy of the rows that shares no row with them. */
export function copyRows(rows: HexRows): HexRows {
  return rows.map((row) => row.slice());
}

/** The base colour text of each slot, worked out once per slot. */
export function slotColorTexts(palette: Palette): (slot: number) => HexColor {
  const texts = new Map<number, HexColor>();
  return (slot) => {
    let text = texts.get(slot);
    if (text === undefined) texts.set(slot, (text = formatHexColor(palette.colors[slot] ?? 0)));
    return text;
  };
}

/**
 * Writes the colour of every non-zero cel pixel inside the block (and inside
 * the mask, when one is given) into its place in the rows, over what was
 * there; answers how many it wrote.
 */
export function paintBlockRows(
  rows: HexRows,
  block: Rect,
  pixels: Uint8Array,
  canvasWidth: number,
  colorOf: (slot: number) => HexColor,
  mask: Uint8Array | null,
): number {
  let written = 0;
  for (let row = 0; row < block.h; row++) {
    const rowStart = (block.y + row) * canvasWidth + block.x;
    for (let column = 0; column < block.w; column++) {
      const at = rowStart + column;
      const slot = pixels[at];
      if (slot === 0 || (mask !== null && mask[at] === 0)) continue;
      rows[row][column] = colorOf(slot);
      written++;
    }
  }
  return written;
}
