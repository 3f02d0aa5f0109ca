import type { HexColor } from '../core/document/color';
import { DocumentImagePool } from './documentImagePool';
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

const sameFrames = (a: readonly Uint8Array[], b: readonly Uint8Array[]) =>
  a.length === b.length && a.every((frame, i) => frame === b[i]);

/**
 * All onion silhouettes laid over one another at document resolution, so that the stage draws
 * them scaled in one call however many frames are shown. The frames before, then the frames after,
 * each list from its farthest frame to its nearest so that the nearest lies on top, every frame
 * fainter the farther it is. Built again only when a frame or a colour changes; a composite of the
 * wrong size (the canvas changed between the snapshot and the paint) is left out.
 */
export class OnionSkinPicture {
  private readonly silhouettes: DocumentImagePool;
  private readonly canvas = document.createElement('canvas');
  private readonly ctx: CanvasRenderingContext2D;
  private shown: OnionSkins | null = null;
  private empty = true;

  constructor(width: number, height: number) {
    this.silhouettes = new DocumentImagePool(width, height);
    this.canvas.width = width;
    this.canvas.height = height;
    const ctx = this.canvas.getContext('2d');
    if (!ctx) throw new Error('no 2D context for the stage');
    this.ctx = ctx;
  }

  /** The silhouettes of these frames, or null when none of them has the document's size. */
  picture(onion: OnionSkins): HTMLCanvasElement | null {
    const shown = this.shown;
    if (
      !shown ||
      !sameFrames(shown.before, onion.before) ||
      !sameFrames(shown.after, onion.after) ||
      shown.beforeColor !== onion.beforeColor ||
      shown.afterColor !== onion.afterColor
    ) {
      this.build(onion);
    }
    return this.empty ? null : this.canvas;
  }

  private build(onion: OnionSkins): void {
    const { ctx, silhouettes } = this;
    this.shown = onion;
    this.empty = true;
    ctx.clearRect(0, 0, this.canvas.width, this.canvas.height);
    silhouettes.beginPaint();
    const layList = (frames: readonly Uint8Array[], color: HexColor) => {
      for (let distance = frames.length - 1; distance >= 0; distance--) {
        const silhouette = silhouettes.silhouette(frames[distance], scaleHexAlpha(color, fadePerFrame ** distance));
        if (!silhouette) continue;
        ctx.drawImage(silhouette, 0, 0);
        this.empty = false;
      }
    };
    layList(onion.before, onion.beforeColor);
    layList(onion.after, onion.afterColor);
  }
}
