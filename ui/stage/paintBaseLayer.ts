import type { Symmetry } from '../core/document/document';
import type { SelectionMaskMemo } from '../editor/selectionMask';
import type { CellRegion } from './cellRegion';
import type { DocumentImagePool } from './documentImagePool';
import { drawScaledPicture } from './drawScaledPicture';
import type { OnionSkinPicture, OnionSkins } from './onionSkinPicture';
import { paintGuides, type StageGuides } from './paintGuides';
import { paintSliceDraft, paintSlices, type StageSlices } from './paintSlices';
import { paintSymmetryAxes } from './paintSymmetryAxes';
import { paintToolDrafts, type ToolDraftScene } from './paintToolDrafts';
import { paintPartUnderlay, paintReferenceUnderlay } from './paintUnderlays';
import type { RegionRaster } from './regionRaster';
import type { PartUnderlay, StageUnderlay } from './underlays';

/** Everything the lower layer of the stage shows: the picture and what stays put while the pointer moves. */
export interface BaseLayerScene {
  width: number;
  height: number;
  pixelSize: number;
  /** The cells this canvas covers; its top-left pixel is the top-left corner of the region's first cell. */
  region: CellRegion;
  /** The active frame as shown (RGBA, W·H·4 bytes); a buffer of another size draws nothing. */
  composite: Uint8Array;
  onion: OnionSkins | null;
  partUnderlay: PartUnderlay | null;
  underlay: StageUnderlay | null;
  drafts: ToolDraftScene;
  guides: StageGuides;
  symmetry: Symmetry | null;
  /** Null while slices are not shown. */
  slices: StageSlices | null;
}

export interface BaseLayerResources {
  images: DocumentImagePool;
  onion: OnionSkinPicture;
  raster: RegionRaster;
  selectionMask: SelectionMaskMemo;
}

/**
 * Paints the lower layer in its fixed order: part underlay, reference underlay (below), onion skins
 * behind, the composite, onion skins in front, reference underlay (above), the tool drafts, the
 * pixel grid, base grid, terrain blocks and iso guide, the symmetry axes, the slices and the slice
 * being created. Returns the canvas holding the composite at document resolution (what tile
 * neighbours repeat), or null when the composite had the wrong size.
 */
export function paintBaseLayer(
  ctx: CanvasRenderingContext2D,
  scene: BaseLayerScene,
  resources: BaseLayerResources,
): HTMLCanvasElement | null {
  const { pixelSize, region, onion, underlay } = scene;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  ctx.setTransform(1, 0, 0, 1, -region.x * pixelSize, -region.y * pixelSize);
  ctx.imageSmoothingEnabled = false;
  resources.images.beginPaint();

  if (scene.partUnderlay) paintPartUnderlay(ctx, scene.partUnderlay, pixelSize);
  if (underlay && !underlay.above) paintReferenceUnderlay(ctx, underlay, pixelSize);
  const onionPicture = onion && resources.onion.picture(onion);
  if (onionPicture && onion.position === 'behind') drawScaledPicture(ctx, onionPicture, region, pixelSize);
  const composite = resources.images.picture(scene.composite);
  if (composite) drawScaledPicture(ctx, composite, region, pixelSize);
  if (onionPicture && onion.position === 'front') drawScaledPicture(ctx, onionPicture, region, pixelSize);
  if (underlay?.above) paintReferenceUnderlay(ctx, underlay, pixelSize);

  paintToolDrafts(ctx, scene.drafts, resources, region, pixelSize);
  paintGuides(ctx, scene.guides, region, pixelSize);
  if (scene.symmetry) paintSymmetryAxes(ctx, scene.symmetry, scene.width, scene.height, pixelSize);
  if (scene.slices) paintSlices(ctx, scene.slices, pixelSize);
  const sliceDraft = scene.drafts.drafts.slice;
  if (sliceDraft && scene.drafts.inputs.currentTool === 'slice') paintSliceDraft(ctx, sliceDraft, pixelSize);
  return composite;
}
