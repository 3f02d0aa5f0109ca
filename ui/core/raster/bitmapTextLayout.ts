import type { Point } from '../document/point';
import type { DecodedBitmapFont } from './bitmapFontDecoding';

export interface BitmapTextLayoutOptions {
  /** Whole-pixel magnification; default 1. */
  scale?: number;
  /** Pixels added after every character but the last of a line; default 0. */
  letterSpacing?: number;
  /** Distance between lines before scaling; default the font's. */
  lineHeight?: number;
  /** Draw a hollow placeholder box for characters without a glyph; default false. */
  tofu?: boolean;
}

export interface BitmapTextLayout {
  /** Pixels to set, relative to the text's top-left, in the order they were marked (not deduplicated). */
  points: Point[];
  /** Characters without a glyph, in order of first appearance, each once. */
  missing: string[];
  width: number;
  height: number;
}

/** Width of the placeholder box's advance: three quarters of the cell height, at least 3. */
function placeholderWidth(cellH: number): number {
  return Math.max(3, Math.floor(0.75 * cellH + 0.5));
}

/**
 * Lays `text` out in `font` as pixel positions. Carriage returns are dropped
 * and line feeds start new lines. Glyphs always draw all their rows, so a line
 * height below the cell height or a negative letter spacing makes them overlap.
 */
export function layoutBitmapText(
  text: string,
  font: DecodedBitmapFont,
  options: BitmapTextLayoutOptions = {},
): BitmapTextLayout {
  const { scale = 1, letterSpacing = 0, lineHeight = font.lineHeight, tofu = false } = options;
  const { cellH } = font;
  const points: Point[] = [];
  const missing: string[] = [];
  const missingSeen = new Set<string>();

  const mark = (x: number, y: number): void => {
    for (let b = 0; b < scale; b++) {
      for (let a = 0; a < scale; a++) points.push({ x: x * scale + a, y: y * scale + b });
    }
  };

  const boxWidth = placeholderWidth(cellH);
  const drawPlaceholder = (column: number, row: number): void => {
    const right = column + boxWidth - 2;
    const bottom = row + cellH - 2;
    for (let x = column; x <= right; x++) mark(x, row);
    for (let x = column; x <= right; x++) mark(x, bottom);
    for (let y = row + 1; y < bottom; y++) {
      mark(column, y);
      mark(right, y);
    }
  };

  const lines = text.replace(/\r/g, '').split('\n');
  let textWidth = 0;
  let row = 0;
  for (const line of lines) {
    let column = 0;
    for (const character of line) {
      const glyph = font.glyphs.get(character);
      if (glyph) {
        for (let r = 0; r < cellH; r++) {
          // Visit only the set bits, leftmost first.
          let bits = glyph.rows[r];
          while (bits !== 0) {
            const i = Math.clz32(bits) - 24;
            mark(column + i, row + r);
            bits &= ~(0x80 >> i);
          }
        }
        column += glyph.w + letterSpacing;
        continue;
      }
      if (!missingSeen.has(character)) {
        missingSeen.add(character);
        missing.push(character);
      }
      if (tofu) {
        drawPlaceholder(column, row);
        column += boxWidth + letterSpacing;
      }
    }
    textWidth = Math.max(textWidth, column > 0 ? column - letterSpacing : 0);
    row += lineHeight;
  }

  const lineCount = text === '' ? 0 : lines.length;
  return { points, missing, width: textWidth * scale, height: lineCount * lineHeight * scale };
}
