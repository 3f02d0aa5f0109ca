import { parseHexColor } from '../core/document/color';
import { selectionToMask, type SelectionMaskView } from '../editor/selectionMask';
import { cellEdgeRuns, type CellEdgeRuns } from './cellEdgeRuns';
import { outlinePath } from './outlinePath';

/**
 * What the stage draws for a set of cells (the selection, the cells of a colour in use), worked out
 * once per set and kept while the same set object is shown: a picture of the cells in a colour at
 * document resolution, drawn scaled in one call however many cells there are, and the outline of
 * the set, whose path is kept per pixel size. Each animation frame then only draws these again.
 */
export class CellSetPicture {
  private set: ReadonlySet<string> | null = null;
  private width = 0;
  private height = 0;
  private view: SelectionMaskView | null = null;
  private runs: CellEdgeRuns | null = null;
  private readonly pictures = new Map<string, HTMLCanvasElement>();
  private path: { pixelSize: number; path: Path2D } | null = null;

  /** Starts showing this set on a canvas of this size; nothing is kept from another set. */
  show(set: ReadonlySet<string>, width: number, height: number): void {
    if (set === this.set && width === this.width && height === this.height) return;
    this.set = set;
    this.width = width;
    this.height = height;
    this.view = selectionToMask(set, width, height);
    this.runs = null;
    this.pictures.clear();
    this.path = null;
  }

  /** Whether the set holds a cell of the canvas. */
  get isEmpty(): boolean {
    return this.view === null;
  }

  get mask(): Uint8Array | null {
    return this.view?.mask ?? null;
  }

  /** The cells in the colour (any CSS colour of the form rgba(r, g, b, a) or a hex text), one pixel each. */
  picture(color: string): HTMLCanvasElement | null {
    const view = this.view;
    if (!view) return null;
    let canvas = this.pictures.get(color);
    if (!canvas) {
      canvas = paintMask(view.mask, this.width, this.height, colorBytes(color));
      this.pictures.set(color, canvas);
    }
    return canvas;
  }

  /** The outer edges of the set at the pixel size, in canvas pixels of the whole document. */
  outline(pixelSize: number): Path2D | null {
    const view = this.view;
    if (!view) return null;
    if (this.path?.pixelSize !== pixelSize) {
      this.runs ??= cellEdgeRuns(view.mask, this.width, view.bounds);
      this.path = { pixelSize, path: outlinePath(this.runs, pixelSize) };
    }
    return this.path.path;
  }
}

const rgbaPattern = /^rgba\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*([\d.]+)\s*\)$/;

/** The four bytes of an rgba() colour or a hex text. */
function colorBytes(color: string): [number, number, number, number] {
  const rgba = rgbaPattern.exec(color);
  if (rgba) return [Number(rgba[1]), Number(rgba[2]), Number(rgba[3]), Math.round(Number(rgba[4]) * 255)];
  const packed = parseHexColor(color);
  return [packed >>> 24, (packed >>> 16) & 0xff, (packed >>> 8) & 0xff, packed & 0xff];
}

function paintMask(mask: Uint8Array, width: number, height: number, rgba: readonly number[]): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const ctx = canvas.getContext('2d');
  if (!ctx) throw new Error('no 2D context for the stage');
  const image = ctx.createImageData(width, height);
  const data = image.data;
  for (let i = 0; i < mask.length; i++) {
    if (mask[i] === 0) continue;
    data.set(rgba, i * 4);
  }
  ctx.putImageData(image, 0, 0);
  return canvas;
}
