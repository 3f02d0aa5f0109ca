/**
 * Draws a floating view's picture into its canvas: cleared, the origin moved to the centre plus the
 * pan, mirrored on each flipped axis, turned by the quarter turns, and the picture drawn `rx` × `ry`
 * times at its zoomed size, the whole block centred. All sizes are CSS pixels; `ratio` is the
 * device pixel ratio the canvas is sized by.
 */
export function drawFloatPicture(
  canvas: HTMLCanvasElement,
  picture: CanvasImageSource & { width: number; height: number },
  view: { zoom: number; rot: number; flipH: boolean; flipV: boolean; smooth: boolean },
  options: { rx?: number; ry?: number; panX?: number; panY?: number; ratio: number },
): void {
  const ctx = canvas.getContext('2d');
  if (!ctx) return;
  const { ratio, rx = 1, ry = 1, panX = 0, panY = 0 } = options;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  ctx.imageSmoothingEnabled = view.smooth;
  if (view.smooth) ctx.imageSmoothingQuality = 'high';
  ctx.translate(canvas.width / 2 + panX * ratio, canvas.height / 2 + panY * ratio);
  ctx.scale(view.flipH ? -1 : 1, view.flipV ? -1 : 1);
  ctx.rotate((view.rot * Math.PI) / 2);
  const w = picture.width * view.zoom * ratio;
  const h = picture.height * view.zoom * ratio;
  const left = (-w * rx) / 2;
  const top = (-h * ry) / 2;
  for (let j = 0; j < ry; j++) for (let i = 0; i < rx; i++) ctx.drawImage(picture, left + i * w, top + j * h, w, h);
}
