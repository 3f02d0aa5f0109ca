import type { HexColor } from '../core/document/color';
import type { TileMode } from '../core/document/document';
import type { StampOffset } from '../core/raster/brushStamp';
import type { FloatingPixels } from '../editor/pixelBlocks';
import type { CellRegion } from './cellRegion';
import type { CellSetPicture } from './cellSetPicture';
import type { FloatingPicture } from './floatingPicture';
import { paintBrushOutline } from './paintBrushOutline';
import { paintColorUsage } from './paintColorUsage';
import { paintFloatingOnCanvas } from './paintFloatingPixels';
import { paintSelection, type SelectionLook } from './paintSelection';
import { paintSelectionDrag } from './paintSelectionDrag';
import { paintTextPreview, type TextPreview } from './paintTextPreview';
import type { PointerCell } from './pointerCell';
import type { StageDrafts } from './toolDrafts';

/** Everything the upper layer of the stage shows: what follows the pointer or moves on its own. */
export interface LiveLayerScene {
  width: number;
  height: number;
  pixelSize: number;
  region: CellRegion;
  tool: string;
  currentColor: HexColor | null;
  /** The brush of the pen or eraser as stamp offsets, or null for tools without one. */
  brushStamp: readonly StampOffset[] | null;
  /** The cell under the pointer when it is over the canvas. */
  hover: PointerCell | null;
  cursorSnap: boolean;
  drafts: StageDrafts;
  floating: FloatingPixels | null;
  tile: TileMode | null;
  textPreview: TextPreview | null;
  colorUsage: ReadonlySet<string> | null;
  /** Reduced motion is not asked for: the usage highlight blinks. */
  blink: boolean;
  /** Wall-clock time of the frame, for the usage blink. */
  now: number;
  selection: ReadonlySet<string> | null;
  selectionLook: SelectionLook;
}

export interface LiveLayerResources {
  selection: CellSetPicture;
  usage: CellSetPicture;
  floating: FloatingPicture;
}

/**
 * Paints the upper layer in its fixed order: the brush outline, the text preview, the colour-usage
 * highlight, the selection, the floating pixels on the canvas and the selection being dragged.
 * The marching ants redraw only this layer.
 */
export function paintLiveLayer(ctx: CanvasRenderingContext2D, scene: LiveLayerScene, resources: LiveLayerResources): void {
  const { width, height, pixelSize, region, drafts, floating, hover, tool, currentColor } = scene;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  ctx.setTransform(1, 0, 0, 1, -region.x * pixelSize, -region.y * pixelSize);
  ctx.imageSmoothingEnabled = false;

  const brushTool = tool === 'pen' || tool === 'eraser';
  const strokeHidesOutline = drafts.stroking && tool === 'pen';
  if (
    scene.brushStamp &&
    brushTool &&
    hover &&
    !strokeHidesOutline &&
    !drafts.shape &&
    !floating &&
    !drafts.selectionDrag
  ) {
    paintBrushOutline(
      ctx,
      {
        stamp: scene.brushStamp,
        tool,
        hover,
        snap: scene.cursorSnap,
        color: tool === 'pen' ? currentColor : null,
        width,
        height,
      },
      pixelSize,
    );
  }

  const textAnchor = drafts.textAnchor ?? hover;
  if (tool === 'text' && scene.textPreview && currentColor && textAnchor && !drafts.selectionDrag && !floating) {
    paintTextPreview(ctx, scene.textPreview, textAnchor, currentColor, { width, height, pixelSize });
  }

  if (scene.colorUsage && scene.colorUsage.size > 0) {
    resources.usage.show(scene.colorUsage, width, height);
    paintColorUsage(ctx, resources.usage, scene.now, scene.blink, region, pixelSize);
  }

  if (scene.selection && scene.selection.size > 0) {
    resources.selection.show(scene.selection, width, height);
    paintSelection(ctx, resources.selection, scene.selectionLook, region, pixelSize);
  }

  if (floating) {
    const picture = resources.floating.of(floating);
    if (picture) paintFloatingOnCanvas(ctx, floating, picture, { width, height, tile: scene.tile }, pixelSize);
  }

  if (drafts.selectionDrag) {
    paintSelectionDrag(ctx, drafts.selectionDrag, { width, height, pixelSize }, scene.selectionLook.phase);
  }
}
