import type { HexColor } from '../core/document/color';
import type { Point } from '../core/document/point';

/** The laid-out pixels of the text tool's draft, relative to its top-left, and its height. */
export interface TextPreview {
  points: readonly Point[];
  height: number;
}

/** The text as it would be stamped at the anchor cell, at 60 % in the current colour; pixels off the canvas left out. */
export function paintTextPreview(
  ctx: CanvasRenderingContext2D,
  preview: TextPreview,
  anchor: Point,
  color: HexColor,
  canvas: { width: number; height: number; pixelSize: number },
): void {
  const { width, height, pixelSize } = canvas;
  ctx.save();
  ctx.globalAlpha = 0.6;
  ctx.fillStyle = color;
  for (const point of preview.points) {
    const x = anchor.x + point.x;
    const y = anchor.y + point.y;
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    ctx.fillRect(x * pixelSize, y * pixelSize, pixelSize, pixelSize);
  }
  ctx.restore();
}
