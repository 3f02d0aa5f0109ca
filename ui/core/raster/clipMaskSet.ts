import type { Document } from '../document/document';
import type { Layer } from '../document/layer';
import type { LayerTreeIndex } from '../document/layerTreeIndex';
import { paintedLayerPixels, type LayerPixelOverrides } from './layerPixels';
import { maskPixels } from './maskPixels';

/** The clip masks of one frame: 1 where a clipped layer may show, 0 elsewhere. */
export interface ClipMaskSet {
  /** The layer's mask, or null when neither it nor any of its groups is cut. */
  maskFor(layer: Layer): Uint8Array | null;
}

/**
 * The clip masks of the frame over a layer list already in the frame's
 * order; null when no layer is clipped. A layer is cut by the base of every
 * clipped level from itself up through its groups; a clipped level without a
 * base leaves the layer uncut there, and a hidden base lets nothing through.
 * Masks and coverages are worked out once per layer; a parent cycle meets the
 * unfinished entry instead of looping. `tree` indexes that same list.
 */
export function clipMaskSet(
  document: Document,
  frameId: string,
  overrides: LayerPixelOverrides,
  tree: LayerTreeIndex,
): ClipMaskSet | null {
  if (!document.layers.some((layer) => layer.clipped)) return null;
  const size = document.width * document.height;
  const nothing = new Uint8Array(size);
  const coverages = new Map<string, Uint8Array>();
  const masks = new Map<string, Uint8Array | null>();

  // Where a layer has pixels: its own for a layer, its visible children's (each cut by its own mask) for a group.
  // Outline effects are no coverage.
  const coverage = (layer: Layer): Uint8Array => {
    const known = coverages.get(layer.id);
    if (known) return known;
    const covered = new Uint8Array(size);
    coverages.set(layer.id, covered);
    if (layer.kind === 'group') {
      for (const child of tree.childLayers(layer.id)) {
        if (!child.visible) continue;
        const childCovered = maskPixels(coverage(child), maskFor(child));
        for (let i = 0; i < size; i++) if (childCovered[i]) covered[i] = 1;
      }
    } else {
      const pixels = paintedLayerPixels(document, layer, frameId, overrides);
      if (pixels) for (let i = 0; i < size; i++) if (pixels[i]) covered[i] = 1;
    }
    return covered;
  };

  const maskFor = (layer: Layer): Uint8Array | null => {
    if (masks.has(layer.id)) return masks.get(layer.id) ?? null;
    masks.set(layer.id, null);
    // Most layers sit under no clipped level at all; they need no walk up their groups.
    if (!layer.clipped && !tree.hasClippedAncestor(layer.id)) return null;
    let mask: Uint8Array | null = null;
    for (const level of [layer, ...tree.ancestorGroups(layer.id)]) {
      if (!level.clipped) continue;
      const base = tree.findClipBase(level);
      if (!base) continue;
      const covered = tree.effectiveVisible(base) ? coverage(base) : nothing;
      if (!mask) {
        mask = covered.slice();
      } else {
        for (let i = 0; i < size; i++) if (!covered[i]) mask[i] = 0;
      }
    }
    masks.set(layer.id, mask);
    return mask;
  };

  return { maskFor };
}
