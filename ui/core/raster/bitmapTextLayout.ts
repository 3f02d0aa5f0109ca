import type { Point } from '../document/point';
import type { Rect } from '../document/rect';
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
  /**
   * Only the pixels inside this rectangle (in layout coordinates, after
   * scaling) are listed, so that a text far larger than the canvas costs no
   * more than what lands on it; characters wholly outside are only advanced
   * over. Missing characters, width and height still cover the whole text.
   */
  clip?: Rect;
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
  const { scale = 1, letterSpacing = 0, lineHeight = font.lineHeight, tofu = false, clip } = options;
  const { cellH } = font;
  const points: Point[] = [];
  const missing: string[] = [];
  const missingSeen = new Set<string>();
  const clipLeft = clip ? Math.ceil(clip.x) : -Infinity;
  const clipRight = clip ? Math.ceil(clip.x + clip.w) - 1 : Infinity;
  const clipTop = clip ? Math.ceil(clip.y) : -Infinity;
  const clipBottom = clip ? Math.ceil(clip.y + clip.h) - 1 : Infinity;

  /** Lists the part inside the clip of the scale × scale block of layout pixel (x, y), row by row. */
  const mark = (x: number, y: number): void => {
    const left = x * scale;
    const top = y * scale;
    const lastA = Math.min(scale - 1, clipRight - left);
    const lastB = Math.min(scale - 1, clipBottom - top);
    for (let b = Math.max(0, clipTop - top); b <= lastB; b++) {
      for (let a = Math.max(0, clipLeft - left); a <= lastA; a++) points.push({ x: left + a, y: top + b });
    }
  };

  const boxWidth = placeholderWidth(cellH);
  // Glyph ink spans at most eight columns from the cursor, whatever the advance; a placeholder box its own width.
  const inkWidth = Math.max(8, boxWidth - 1);
  /** True when the character cell at the cursor can put a pixel inside the clip. */
  const reachesClip = (column: number, row: number): boolean =>
    (column + inkWidth) * scale - 1 >= clipLeft &&
    column * scale <= clipRight &&
    (row + cellH) * scale - 1 >= clipTop &&
    row * scale <= clipBottom;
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
      const drawn = reachesClip(column, row);
      if (glyph) {
        for (let r = 0; drawn && r < cellH; r++) {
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
        if (drawn) drawPlaceholder(column, row);
        column += boxWidth + letterSpacing;
      }
    }
    textWidth = Math.max(textWidth, column > 0 ? column - letterSpacing : 0);
    row += lineHeight;
  }

  const lineCount = text === '' ? 0 : lines.length;
  return { points, missing, width: textWidth * scale, height: lineCount * lineHeight * scale };
}
