import type { CellRegion } from './cellRegion';

/**
 * Draws a picture at document resolution (one pixel per cell) scaled by the pixel size, only over
 * the painted cells, onto a context whose coordinates are document cells × P.
 */
export function drawScaledPicture(
  ctx: CanvasRenderingContext2D,
  picture: CanvasImageSource,
  region: CellRegion,
  pixelSize: number,
): void {
  const { x, y, width, height } = region;
  if (width <= 0 || height <= 0) return;
  ctx.drawImage(picture, x, y, width, height, x * pixelSize, y * pixelSize, width * pixelSize, height * pixelSize);
}
