import { canvasGeometryOf, type CanvasGeometry } from './canvasGeometry';
import type { Clip, Placement } from './clip';
import type { Document } from './document';
import { mapCelImages } from './mapCelImages';
import { scaledPlacement, withPlacements } from './movedPlacements';
import { scaleBlocks } from './scaleBlocks';

/** The part at the factor: its paper, its pixels and the placements of the parts it holds. */
function scaledClip(clip: Clip, factor: number): Clip {
  const scalePlacement = (placement: Placement) => scaledPlacement(placement, factor);
  return {
    ...clip,
    width: clip.width * factor,
    height: clip.height * factor,
    layers: withPlacements(clip.layers, scalePlacement),
    cels: mapCelImages(clip.cels, (pixels) => scaleBlocks(pixels, clip.width, clip.height, factor)),
  };
}

/**
 * The geometry of the document scaled up by an integer factor: every pixel
 * and every selected pixel becomes a factor × factor block, slices, terrain
 * tiles and bases, the symmetry axes and the placements grow with the
 * artwork, and so does every part, so that placed parts keep their size and
 * place in the picture. Tween spans end; their frames keep their pixels.
 * The before side of the pair carries the parts too.
 */
export function scaledCanvasGeometry(
  document: Document,
  factor: number,
): { before: CanvasGeometry; after: CanvasGeometry } {
  const before = { ...canvasGeometryOf(document), clips: document.clips.slice() };
  const scale = (pixels: Uint8Array) => scaleBlocks(pixels, before.width, before.height, factor);
  const after: CanvasGeometry = {
    width: before.width * factor,
    height: before.height * factor,
    cels: mapCelImages(before.cels, scale),
    selections: before.selections.map((selection) => ({ ...selection, mask: scale(selection.mask) })),
    tweens: [],
    slices: before.slices.map((slice) => ({
      ...slice,
      x: slice.x * factor,
      y: slice.y * factor,
      w: slice.w * factor,
      h: slice.h * factor,
    })),
    terrains: before.terrains.map((terrain) => ({
      ...terrain,
      tile: terrain.tile * factor,
      baseX: terrain.baseX * factor,
      baseY: terrain.baseY * factor,
    })),
    layers: withPlacements(before.layers, (placement) => scaledPlacement(placement, factor)),
    symmetry: before.symmetry && {
      ...before.symmetry,
      ax2: before.symmetry.ax2 * factor,
      by2: before.symmetry.by2 * factor,
      mirrors: before.symmetry.mirrors.slice(),
    },
    clips: before.clips.map((clip) => scaledClip(clip, factor)),
  };
  return { before, after };
}
