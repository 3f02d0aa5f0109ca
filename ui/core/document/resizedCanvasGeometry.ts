import { canvasGeometryOf, type CanvasGeometry } from './canvasGeometry';
import type { Document, Symmetry } from './document';
import { mapCelImages } from './mapCelImages';
import { movedPlacement, withPlacements } from './movedPlacements';
import { resizeMask } from './resizeMask';
import { resizePixels } from './resizePixels';
import type { SavedSelection } from './savedSelection';

const clamp = (value: number, max: number) => Math.min(Math.max(value, 0), max);

/** The axes moved with the artwork, kept on the new canvas so the document stays readable. */
function movedSymmetry(symmetry: Symmetry, width: number, height: number, dx: number, dy: number): Symmetry {
  return {
    ...symmetry,
    ax2: clamp(symmetry.ax2 + 2 * dx, 2 * width),
    by2: clamp(symmetry.by2 + 2 * dy, 2 * height),
    mirrors: symmetry.mirrors.slice(),
  };
}

/**
 * The geometry of the document on a width × height canvas with its old
 * top-left corner at (dx, dy): pixels and saved selections are cut or
 * extended (a selection with nothing left is dropped), and what lives in
 * canvas coordinates moves with the artwork: slices, terrain bases, the
 * symmetry axes and the placements of the document's part layers. Tween
 * spans end; their frames keep the pixels they showed.
 */
export function resizedCanvasGeometry(
  document: Document,
  width: number,
  height: number,
  dx: number,
  dy: number,
): CanvasGeometry {
  const before = canvasGeometryOf(document);
  const resize = (pixels: Uint8Array) => resizePixels(pixels, before.width, before.height, width, height, dx, dy);
  const selections: SavedSelection[] = [];
  for (const selection of before.selections) {
    const mask = resizeMask(selection.mask, before.width, before.height, width, height, dx, dy);
    if (mask) selections.push({ ...selection, mask });
  }
  const moved = dx !== 0 || dy !== 0;
  return {
    width,
    height,
    cels: mapCelImages(before.cels, resize),
    selections,
    tweens: [],
    slices: moved ? before.slices.map((slice) => ({ ...slice, x: slice.x + dx, y: slice.y + dy })) : before.slices,
    terrains: moved
      ? before.terrains.map((terrain) => ({ ...terrain, baseX: terrain.baseX + dx, baseY: terrain.baseY + dy }))
      : before.terrains,
    layers: moved ? withPlacements(before.layers, (placement) => movedPlacement(placement, dx, dy)) : before.layers,
    symmetry: before.symmetry && movedSymmetry(before.symmetry, width, height, dx, dy),
  };
}
