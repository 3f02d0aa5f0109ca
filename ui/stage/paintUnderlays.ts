import { desaturatedImage } from './desaturatedImage';
import { underlaySize, type PartUnderlay, type StageUnderlay } from './underlays';

/** The parent document under a part being edited: a third of its strength, pixels kept sharp. */
export function paintPartUnderlay(ctx: CanvasRenderingContext2D, underlay: PartUnderlay, pixelSize: number): void {
  const { width, height } = underlaySize(underlay.source);
  ctx.save();
  ctx.globalAlpha = 0.3;
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(underlay.source, underlay.x * pixelSize, underlay.y * pixelSize, width * pixelSize, height * pixelSize);
  ctx.restore();
}

/**
 * A placed reference image: smoothed (it is a photo or a sketch, not pixel art), turned and flipped
 * about the centre of its rectangle, at its opacity, in grey when asked.
 */
export function paintReferenceUnderlay(ctx: CanvasRenderingContext2D, underlay: StageUnderlay, pixelSize: number): void {
  const { rect, rot } = underlay;
  const quarter = ((rot % 4) + 4) % 4;
  const turned = quarter % 2 === 1;
  const width = (turned ? rect.h : rect.w) * pixelSize;
  const height = (turned ? rect.w : rect.h) * pixelSize;
  ctx.save();
  ctx.globalAlpha = underlay.opacity;
  ctx.imageSmoothingEnabled = true;
  ctx.imageSmoothingQuality = 'high';
  ctx.translate((rect.x + rect.w / 2) * pixelSize, (rect.y + rect.h / 2) * pixelSize);
  ctx.scale(underlay.flipH ? -1 : 1, underlay.flipV ? -1 : 1);
  ctx.rotate((quarter * Math.PI) / 2);
  const source = underlay.desaturate ? desaturatedImage(underlay.source) : underlay.source;
  ctx.drawImage(source, -width / 2, -height / 2, width, height);
  ctx.restore();
  ctx.imageSmoothingEnabled = false;
}
