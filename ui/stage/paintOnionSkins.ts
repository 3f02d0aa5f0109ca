import type { HexColor } from '../core/document/color';
import type { CellRegion } from './cellRegion';
import type { DocumentImagePool } from './documentImagePool';
import { drawScaledPicture } from './drawScaledPicture';
import { scaleHexAlpha } from './scaleHexAlpha';

/** Each step away from the active frame keeps this share of the onion colour's alpha. */
const fadePerFrame = 0.55;

/** The neighbouring frames shown as coloured silhouettes around the active one. */
export interface OnionSkins {
  /** Composites of the frames before the active one, nearest first. */
  before: readonly Uint8Array[];
  /** Composites of the frames after it, nearest first. */
  after: readonly Uint8Array[];
  beforeColor: HexColor;
  afterColor: HexColor;
  /** Under the picture (its opaque pixels hide them) or over it. */
  position: 'behind' | 'front';
}

/**
 * The frames before, then the frames after, each list from its farthest frame to its nearest so
 * that the nearest lies on top, every frame fainter the farther it is. A composite of the wrong
 * size (the canvas changed between the snapshot and the paint) is skipped.
 */
export function paintOnionSkins(
  ctx: CanvasRenderingContext2D,
  onion: OnionSkins,
  images: DocumentImagePool,
  region: CellRegion,
  pixelSize: number,
): void {
  const paintList = (frames: readonly Uint8Array[], color: HexColor) => {
    for (let distance = frames.length - 1; distance >= 0; distance--) {
      const silhouette = images.silhouette(frames[distance], scaleHexAlpha(color, fadePerFrame ** distance));
      if (silhouette) drawScaledPicture(ctx, silhouette, region, pixelSize);
    }
  };
  paintList(onion.before, onion.beforeColor);
  paintList(onion.after, onion.afterColor);
}
