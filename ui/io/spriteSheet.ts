import { getCel } from '../core/document/cel';
import type { Document, Frame } from '../core/document/document';
import type { SheetOptions } from '../core/document/exportRecipe';
import { renderFrameImage } from './renderFrameImage';
import { sheetSlices, spriteSheetJson, type SpriteSheetJson } from './spriteSheetJson';

export interface SpriteSheetOptions extends SheetOptions {
  /** Frames in export order (repeats kept); ids of no frame are dropped; every frame when absent. */
  frameIds?: readonly string[];
  /** 1, 2, 4 or 8. */
  scale?: number;
  /** The image's file name as the description names it. */
  imageFileName: string;
  appVersion?: string;
}

export interface SheetLayout {
  /** Exported frames. */
  frames: number;
  /** Distinct cells: fewer than frames when duplicates are merged. */
  cells: number;
  columns: number;
  rows: number;
  width: number;
  height: number;
  cellW: number;
  cellH: number;
}

export interface SpriteSheet extends SheetLayout {
  rgba: Uint8Array;
  /** Names of slices wholly off the canvas. */
  skippedSlices: string[];
  json: SpriteSheetJson;
}

interface SheetPlan {
  layout: SheetLayout;
  exported: Frame[];
  /** Per exported frame, the number of its cell. */
  cellOfFrame: number[];
  /** Per cell, the frame drawn into it. */
  cellFrame: Frame[];
  spacing: number;
}

function exportedFrames(document: Pick<Document, 'frames'>, frameIds: readonly string[] | undefined): Frame[] {
  if (!frameIds) return document.frames.slice();
  const byId = new Map(document.frames.map((frame) => [frame.id, frame]));
  return frameIds.map((id) => byId.get(id)).filter((frame) => frame !== undefined);
}

/**
 * Which frames look alike without comparing pixels: the image of every layer's cel, hidden layers
 * included, so only linked cels make frames the same.
 */
function celSignature(document: Pick<Document, 'layers' | 'cels'>, frameId: string): string {
  return document.layers.map((layer) => getCel(document, layer.id, frameId)?.imageId ?? '-').join('\0');
}

function columnCount(cells: number, cellW: number, options: SheetOptions, spacing: number): number {
  if (cells === 0) return 0;
  if (options.layout === 'hstrip') return cells;
  if (options.layout === 'vstrip') return 1;
  const wrap = options.wrap ?? { kind: 'auto' };
  if (wrap.kind === 'columns') return Math.max(1, Math.min(cells, Math.floor(wrap.columns) || 1));
  if (wrap.kind === 'maxWidth') {
    return Math.max(1, Math.min(cells, Math.floor((wrap.maxWidth - spacing) / (cellW + spacing))));
  }
  return Math.max(1, Math.min(cells, Math.ceil(Math.sqrt(cells))));
}

function planSheet(document: Document, options: SpriteSheetOptions): SheetPlan {
  const scale = options.scale ?? 1;
  const spacing = options.spacing ?? 0;
  const exported = exportedFrames(document, options.frameIds);
  const cellOfFrame: number[] = [];
  const cellFrame: Frame[] = [];
  const cellBySignature = new Map<string, number>();
  for (const frame of exported) {
    const signature = options.mergeDuplicates ? celSignature(document, frame.id) : null;
    const seen = signature === null ? undefined : cellBySignature.get(signature);
    if (seen !== undefined) {
      cellOfFrame.push(seen);
      continue;
    }
    if (signature !== null) cellBySignature.set(signature, cellFrame.length);
    cellOfFrame.push(cellFrame.length);
    cellFrame.push(frame);
  }
  const cells = cellFrame.length;
  const cellW = document.width * scale;
  const cellH = document.height * scale;
  const columns = columnCount(cells, cellW, options, spacing);
  const rows = columns === 0 ? 0 : Math.ceil(cells / columns);
  const layout: SheetLayout = {
    frames: exported.length,
    cells,
    columns,
    rows,
    width: cells === 0 ? 0 : spacing + columns * (cellW + spacing),
    height: cells === 0 ? 0 : spacing + rows * (cellH + spacing),
    cellW,
    cellH,
  };
  return { layout, exported, cellOfFrame, cellFrame, spacing };
}

function cellOrigin(plan: SheetPlan, cell: number): { x: number; y: number } {
  const { columns, cellW, cellH } = plan.layout;
  const { spacing } = plan;
  return {
    x: spacing + (cell % columns) * (cellW + spacing),
    y: spacing + Math.floor(cell / columns) * (cellH + spacing),
  };
}

/** The sheet's size and grid, without drawing anything. */
export function sheetLayout(document: Document, options: SpriteSheetOptions): SheetLayout {
  return planSheet(document, options).layout;
}

/** The frames packed into one RGBA sheet, with its description. */
export function buildSpriteSheet(document: Document, options: SpriteSheetOptions): SpriteSheet {
  const plan = planSheet(document, options);
  const { layout } = plan;
  const scale = options.scale ?? 1;
  const rgba = new Uint8Array(layout.width * layout.height * 4);
  const rowBytes = layout.cellW * 4;
  plan.cellFrame.forEach((frame, cell) => {
    const image = renderFrameImage(document, frame.id, scale);
    const origin = cellOrigin(plan, cell);
    for (let y = 0; y < layout.cellH; y++) {
      const row = image.rgba.subarray(y * rowBytes, (y + 1) * rowBytes);
      rgba.set(row, ((origin.y + y) * layout.width + origin.x) * 4);
    }
  });
  const json = spriteSheetJson({
    document,
    frames: plan.exported,
    cellOrigins: plan.cellOfFrame.map((cell) => cellOrigin(plan, cell)),
    cellW: layout.cellW,
    cellH: layout.cellH,
    width: layout.width,
    height: layout.height,
    scale,
    listType: options.listType ?? 'hash',
    imageFileName: options.imageFileName,
    appVersion: options.appVersion ?? '',
  });
  return { ...layout, rgba, skippedSlices: sheetSlices(document, scale).skipped, json };
}
