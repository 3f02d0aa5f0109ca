import type { HexColor } from '../core/document/color';
import { gradientBandAt } from '../core/raster/gradientBand';
import type { SelectionMaskMemo } from '../editor/selectionMask';
import { isShapeTool } from '../editor/toolTables';
import type { CellRegion } from './cellRegion';
import { constrainedSegment } from './constrainedSegment';
import {
  isoDraftCells,
  lassoDraftCells,
  polylineDraftCells,
  shapeDraftCells,
  type DraftCell,
  type DraftInputs,
} from './draftCells';
import type { RegionRaster } from './regionRaster';
import { stageColors } from './stageColors';
import type { GradientDraft, StageDrafts } from './toolDrafts';

/** The gradient tool's colours (at least two to show a draft) and whether it draws hard bands. */
export interface GradientSpec {
  colors: readonly HexColor[];
  bands: boolean;
}

export interface ToolDraftScene {
  inputs: DraftInputs;
  drafts: StageDrafts;
  gradient: GradientSpec | null;
  /** The live selection, which a gradient draft stays inside. */
  selection: ReadonlySet<string> | null;
}

function putCells(raster: RegionRaster, cells: readonly DraftCell[]): void {
  for (const cell of cells) raster.set(cell.x, cell.y, cell.color);
}

/**
 * The draft of the current drawing tool, drawn as the tool would draw it: shapes, the polyline's
 * pending segment and iso solids in their colours; a lasso half-transparent with its clicked
 * vertices marked; a gradient over the canvas (or the selection) with its axis.
 */
export function paintToolDrafts(
  ctx: CanvasRenderingContext2D,
  scene: ToolDraftScene,
  resources: { raster: RegionRaster; selectionMask: SelectionMaskMemo },
  region: CellRegion,
  pixelSize: number,
): void {
  const { raster } = resources;
  const { inputs, drafts } = scene;
  const tool = inputs.currentTool;
  const bounds = { x: region.x, y: region.y, w: region.width, h: region.height };
  const paintCells = (cells: readonly DraftCell[], alpha = 1) => {
    if (cells.length === 0) return;
    raster.begin(region);
    putCells(raster, cells);
    raster.drawTo(ctx, pixelSize, alpha);
  };
  if (drafts.shape && isShapeTool(tool)) paintCells(shapeDraftCells(inputs, drafts.shape, bounds));
  if (drafts.polyline && tool === 'polyline') paintCells(polylineDraftCells(inputs, drafts.polyline, bounds));
  if (drafts.iso && tool === 'isoShape') paintCells(isoDraftCells(inputs, drafts.iso));
  const lasso = drafts.lasso;
  if (lasso && (tool === 'lasso-fill' || tool === 'select-lasso')) {
    const color = tool === 'lasso-fill' ? inputs.currentColor : stageColors.ink;
    if (color) paintCells(lassoDraftCells(inputs, lasso, color), 0.5);
    if (lasso.clickMode) paintVertexMarks(ctx, lasso.points, pixelSize);
  }
  if (drafts.gradient && tool === 'gradient' && scene.gradient) {
    const mask = resources.selectionMask.maskOf(scene.selection, inputs.width, inputs.height)?.mask ?? null;
    paintGradientDraft(ctx, drafts.gradient, scene, mask, raster, region, pixelSize);
  }
}

function paintVertexMarks(ctx: CanvasRenderingContext2D, points: readonly { x: number; y: number }[], pixelSize: number): void {
  ctx.save();
  ctx.lineWidth = 1;
  ctx.fillStyle = stageColors.white;
  ctx.strokeStyle = stageColors.ink;
  for (const point of points) {
    ctx.beginPath();
    ctx.arc((point.x + 0.5) * pixelSize, (point.y + 0.5) * pixelSize, 3, 0, 2 * Math.PI);
    ctx.fill();
    ctx.stroke();
  }
  ctx.restore();
}

function paintGradientDraft(
  ctx: CanvasRenderingContext2D,
  draft: GradientDraft,
  scene: ToolDraftScene,
  mask: Uint8Array | null,
  raster: RegionRaster,
  region: CellRegion,
  pixelSize: number,
): void {
  const { colors, bands } = scene.gradient!;
  const { x0, y0, x1, y1 } = constrainedSegment(
    'line',
    draft.anchor,
    draft.cursor,
    { constrain: draft.constrain, fromCenter: false },
    null,
  );
  if (colors.length < 2 || (x0 === x1 && y0 === y1)) return;
  const from = { x: x0, y: y0 };
  const to = { x: x1, y: y1 };
  const { width } = scene.inputs;
  raster.begin(region);
  for (let y = region.y; y < region.y + region.height; y++) {
    for (let x = region.x; x < region.x + region.width; x++) {
      if (mask && mask[y * width + x] === 0) continue;
      const color = colors[gradientBandAt(x, y, from, to, colors.length, bands)];
      if (color !== 'transparent') raster.set(x, y, color);
    }
  }
  raster.drawTo(ctx, pixelSize);
  ctx.save();
  ctx.lineWidth = 1;
  ctx.strokeStyle = stageColors.accent;
  ctx.beginPath();
  ctx.moveTo((x0 + 0.5) * pixelSize, (y0 + 0.5) * pixelSize);
  ctx.lineTo((x1 + 0.5) * pixelSize, (y1 + 0.5) * pixelSize);
  ctx.stroke();
  ctx.restore();
}
