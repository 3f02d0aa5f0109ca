import type { Document } from '../document/document';
import type { Rect } from '../document/rect';
import { clipRectToCanvas } from './clipRectToCanvas';

/** Where the base block of an autotile sheet is drawn: the whole canvas or a slice. */
export type AutotileSource = { kind: 'document' } | { kind: 'slice'; sliceId: string };

export const autotileColumns = 8;
export const autotileRows = 6;

/** The geometry of an autotile sheet; with `error` (and zero sizes) when its base is refused. */
export interface AutotileLayout {
  /** The base tile's side in pixels. */
  tile: number;
  columns: number;
  rows: number;
  /** A tile's side on the sheet: tile × scale. */
  cell: number;
  width: number;
  height: number;
  /** The base block on the canvas. */
  rect: Rect | null;
  error?: string;
}

/**
 * The base block's rectangle: a slice (which must lie wholly on the canvas)
 * or the whole canvas. It must be two tiles wide and three high, with an
 * even tile side, since each tile is put together from quadrants.
 */
export function autotileBaseRect(
  document: Pick<Document, 'width' | 'height' | 'slices'>,
  source: AutotileSource,
): { rect: Rect } | { error: string } {
  let rect: Rect = { x: 0, y: 0, w: document.width, h: document.height };
  if (source.kind === 'slice') {
    const slice = document.slices.find((candidate) => candidate.id === source.sliceId);
    if (!slice) return { error: `unknown slice: ${source.sliceId}` };
    rect = { x: slice.x, y: slice.y, w: slice.w, h: slice.h };
    const onCanvas = clipRectToCanvas(rect, document.width, document.height);
    if (!onCanvas || onCanvas.x !== rect.x || onCanvas.y !== rect.y || onCanvas.w !== rect.w || onCanvas.h !== rect.h) {
      return { error: `slice "${slice.name}" is not fully on the canvas — the whole 2:3 block must be inside it` };
    }
  }
  if (rect.w * 3 !== rect.h * 2) return { error: `the autotile base must be 2:3 (got ${rect.w}x${rect.h})` };
  const tile = rect.w / 2;
  if (tile % 2 !== 0) return { error: `the tile size must be even (got ${tile}px) — a quadrant is t/2` };
  return { rect };
}

/** The sheet's geometry for the base at that scale and spacing between and around the cells. */
export function autotileLayout(
  document: Pick<Document, 'width' | 'height' | 'slices'>,
  options: { source: AutotileSource; scale?: number; spacing?: number },
): AutotileLayout {
  const { scale = 1, spacing = 0 } = options;
  const base = autotileBaseRect(document, options.source);
  const grid = { columns: autotileColumns, rows: autotileRows };
  if ('error' in base) return { tile: 0, ...grid, cell: 0, width: 0, height: 0, rect: null, error: base.error };
  const tile = base.rect.w / 2;
  const cell = tile * scale;
  return {
    tile,
    ...grid,
    cell,
    width: spacing + autotileColumns * (cell + spacing),
    height: spacing + autotileRows * (cell + spacing),
    rect: base.rect,
  };
}

/** The top-left corner of tile n on the sheet; the 48th place stays empty. */
export function autotileTileOrigin(n: number, cell: number, spacing: number): { x: number; y: number } {
  return {
    x: spacing + (n % autotileColumns) * (cell + spacing),
    y: spacing + Math.floor(n / autotileColumns) * (cell + spacing),
  };
}
