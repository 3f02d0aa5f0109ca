import { parseHexColor, type HexColor } from '../core/document/color';
import type { Rect } from '../core/document/rect';
import { maxBrushSize } from '../core/raster/brushDefinition';
import { clipRectToCanvas } from '../core/raster/clipRectToCanvas';
import { rgbaHexAt } from '../core/raster/hexPixelTexts';
import type { HexRows } from './pixelBlocks';

/** What making a brush from pixels comes to. */
export type BrushCapture =
  | { ok: true; w: number; h: number; cells: (HexColor | null)[] }
  | { ok: false; reason: 'no-selection' | 'too-large' | 'empty' };

function fitsBrush(w: number, h: number): boolean {
  return w >= 1 && h >= 1 && w <= maxBrushSize && h <= maxBrushSize;
}

function captured(w: number, h: number, cells: (HexColor | null)[]): BrushCapture {
  return cells.some((cell) => cell !== null) ? { ok: true, w, h, cells } : { ok: false, reason: 'empty' };
}

/** Floating pixels as brush cells: their rows as they are, transparent cells empty. */
export function brushFromRows(rows: HexRows, width: number, height: number): BrushCapture {
  if (!fitsBrush(width, height)) return { ok: false, reason: 'too-large' };
  const cells: (HexColor | null)[] = [];
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const cell = rows[y]?.[x] ?? null;
      cells.push(cell === 'transparent' ? null : cell);
    }
  }
  return captured(width, height, cells);
}

/**
 * The selected pixels of a picture as brush cells, over the selection's box on the canvas:
 * unselected and transparent pixels stay empty.
 */
export function brushFromSelection(
  picture: { rgba: Uint8Array; width: number; height: number },
  selected: (x: number, y: number) => boolean,
  bounds: Rect | null,
): BrushCapture {
  const box = bounds && clipRectToCanvas(bounds, picture.width, picture.height);
  if (!box) return { ok: false, reason: 'no-selection' };
  if (!fitsBrush(box.w, box.h)) return { ok: false, reason: 'too-large' };
  const cells: (HexColor | null)[] = [];
  for (let y = box.y; y < box.y + box.h; y++) {
    for (let x = box.x; x < box.x + box.w; x++) {
      const color = selected(x, y) ? rgbaHexAt(picture.rgba, y * picture.width + x) : 'transparent';
      cells.push(color === 'transparent' ? null : color);
    }
  }
  return captured(box.w, box.h, cells);
}

/** A picture file's pixels as brush cells: pixels without alpha stay empty. */
export function brushFromRgba(rgba: Uint8Array, width: number, height: number): BrushCapture {
  if (!fitsBrush(width, height)) return { ok: false, reason: 'too-large' };
  const cells: (HexColor | null)[] = [];
  for (let index = 0; index < width * height; index++) {
    const color = rgbaHexAt(rgba, index);
    cells.push(color === 'transparent' ? null : color);
  }
  return captured(width, height, cells);
}

/** A brush's cells as a picture: empty cells transparent. */
export function brushRgba(brush: { w: number; h: number; cells: readonly (string | null)[] }): Uint8Array {
  const rgba = new Uint8Array(brush.w * brush.h * 4);
  brush.cells.forEach((cell, index) => {
    if (cell === null) return;
    const color = parseHexColor(cell);
    rgba.set([color >>> 24, (color >>> 16) & 255, (color >>> 8) & 255, color & 255], index * 4);
  });
  return rgba;
}
