import type { Point } from '../core/document/point';

/** A pointer position on the stage as a cell and where in that cell it lies. */
export interface PointerCell {
  /** Unclamped: cells left of or above the canvas are negative, those past it reach W or H and beyond. */
  x: number;
  y: number;
  /** Offset of the pointer from the cell's centre, in CSS pixels (−P/2 ≤ offset < P/2). */
  offsetX: number;
  offsetY: number;
}

/**
 * The cell under a pointer at (clientX, clientY), from the position of the canvas's content box.
 * The border around the canvas is left out: at zoom 1 or 2 a border counted in would move every
 * press onto the next cell.
 */
export function pointerCell(clientX: number, clientY: number, contentOrigin: Point, pixelSize: number): PointerCell {
  const px = clientX - contentOrigin.x;
  const py = clientY - contentOrigin.y;
  const x = Math.floor(px / pixelSize);
  const y = Math.floor(py / pixelSize);
  return { x, y, offsetX: px - (x + 0.5) * pixelSize, offsetY: py - (y + 0.5) * pixelSize };
}

/** Whether the cell lies on a canvas of the given size. */
export function cellOnCanvas(cell: Point, width: number, height: number): boolean {
  return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
}

/** The cell limited to the canvas. */
export function clampCell(cell: Point, width: number, height: number): Point {
  return { x: Math.min(width - 1, Math.max(0, cell.x)), y: Math.min(height - 1, Math.max(0, cell.y)) };
}

/** Whether two cells are the same one. */
export function sameCell(a: Point, b: Point): boolean {
  return a.x === b.x && a.y === b.y;
}
