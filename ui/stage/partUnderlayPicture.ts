import type { Document } from '../core/document/document';
import { findLayer } from '../core/document/layerTree';
import { flattenFrameView } from '../core/raster/blendFrame';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { placementFrame, placementPathOffset } from '../core/raster/placementTiming';
import type { PartUnderlay } from './underlays';

/**
 * The parent document's frame behind a part being edited: the parent with the
 * placement layer hidden, placed so that it lines up with the part as the
 * placement shows it at that frame.
 */
export function partUnderlayPicture(parent: Document, layerId: string, frameId: string, clipFrames: number): PartUnderlay | null {
  const layer = findLayer(parent, layerId);
  const placement = layer?.placement;
  if (!layer || !placement || parent.width <= 0 || parent.height <= 0) return null;
  const hidden = { ...parent, layers: parent.layers.map((each) => (each.id === layerId ? { ...each, visible: false } : each)) };
  const rgba = flattenFrameView(applyPaletteVariant(hidden), frameId);
  const canvas = document.createElement('canvas');
  canvas.width = parent.width;
  canvas.height = parent.height;
  const ctx = canvas.getContext('2d');
  if (!ctx) return null;
  const image = ctx.createImageData(parent.width, parent.height);
  image.data.set(rgba.subarray(0, image.data.length));
  ctx.putImageData(image, 0, 0);
  const timing = placementFrame(placement, parent.frames, frameId, clipFrames);
  const { dx, dy } = timing ? placementPathOffset(placement, timing.i, timing.k) : { dx: 0, dy: 0 };
  return { source: canvas, x: -(placement.x + dx), y: -(placement.y + dy) };
}

/** The underlay of the innermost level, made again only when the level, the root revision or the part's frame count changes. */
export class PartUnderlayCache {
  private key: readonly unknown[] = [];
  private picture: PartUnderlay | null = null;

  of(parent: Document, layerId: string, frameId: string, clipFrames: number, revision: number): PartUnderlay | null {
    const key = [parent, layerId, frameId, clipFrames, revision];
    if (key.length === this.key.length && key.every((part, index) => part === this.key[index])) return this.picture;
    this.key = key;
    this.picture = partUnderlayPicture(parent, layerId, frameId, clipFrames);
    return this.picture;
  }
}
