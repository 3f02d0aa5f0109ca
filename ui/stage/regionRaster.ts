import { parseHexColor, type HexColor } from '../core/document/color';
import type { CellRegion } from './cellRegion';

/**
 * A picture of the painted cells only, one pixel per cell, into which drafts set their cells and
 * which then goes to the stage in one scaled draw: a filled shape across a large canvas costs one
 * upload of what the view shows instead of a fill per cell. The buffer grows to the largest region
 * asked for and is reused.
 */
export class RegionRaster {
  private readonly canvas = document.createElement('canvas');
  private readonly ctx: CanvasRenderingContext2D;
  private data: ImageData | null = null;
  private region: CellRegion = { x: 0, y: 0, width: 0, height: 0 };
  private readonly colors = new Map<HexColor, number>();

  constructor() {
    const ctx = this.canvas.getContext('2d');
    if (!ctx) throw new Error('no 2D context for the stage');
    this.ctx = ctx;
  }

  /** Starts a picture of the region with every cell clear. */
  begin(region: CellRegion): void {
    this.region = region;
    this.colors.clear();
    const { width, height } = region;
    if (!this.data || this.data.width !== width || this.data.height !== height) {
      this.data = width > 0 && height > 0 ? this.ctx.createImageData(width, height) : null;
      this.canvas.width = Math.max(1, width);
      this.canvas.height = Math.max(1, height);
    } else {
      this.data.data.fill(0);
    }
  }

  /** Sets a cell (document coordinates) to the colour; cells outside the region are ignored. */
  set(x: number, y: number, color: HexColor): void {
    const { region, data } = this;
    const column = x - region.x;
    const row = y - region.y;
    if (!data || column < 0 || row < 0 || column >= region.width || row >= region.height) return;
    let packed = this.colors.get(color);
    if (packed === undefined) {
      packed = parseHexColor(color);
      this.colors.set(color, packed);
    }
    const at = (row * region.width + column) * 4;
    data.data[at] = packed >>> 24;
    data.data[at + 1] = (packed >>> 16) & 0xff;
    data.data[at + 2] = (packed >>> 8) & 0xff;
    data.data[at + 3] = packed & 0xff;
  }

  /** Draws the picture onto the stage (whose coordinates are document cells × P) at the given alpha. */
  drawTo(target: CanvasRenderingContext2D, pixelSize: number, alpha = 1): void {
    const { region, data } = this;
    if (!data) return;
    this.ctx.putImageData(data, 0, 0);
    target.save();
    target.globalAlpha = alpha;
    target.imageSmoothingEnabled = false;
    target.drawImage(
      this.canvas,
      0,
      0,
      region.width,
      region.height,
      region.x * pixelSize,
      region.y * pixelSize,
      region.width * pixelSize,
      region.height * pixelSize,
    );
    target.restore();
  }
}
