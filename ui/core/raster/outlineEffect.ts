import type { TileMode } from '../document/document';
import type { LayerOutline } from '../document/layer';
import { dilateMask } from './dilateMask';

/**
 * The rings of a layer outline: `under` is painted just below the layer,
 * `over` just above it. Each holds the outline colour on its ring and 0
 * elsewhere; a ring that would be empty is absent.
 */
export interface OutlineRings {
  under?: Uint8Array;
  over?: Uint8Array;
}

/** The pixels that are set in `grown` but not in `base`, painted in one colour; null when there are none. */
function ringOf(grown: Uint8Array, base: Uint8Array, color: number): Uint8Array | null {
  const ring = new Uint8Array(grown.length);
  let any = false;
  for (let i = 0; i < grown.length; i++) {
    if (grown[i] && !base[i]) {
      ring[i] = color;
      any = true;
    }
  }
  return any ? ring : null;
}

/**
 * The outline effect of a layer's pixels. The outside ring grows from the
 * filled pixels into the empty ones, the inside ring from the empty pixels
 * into the filled ones. The canvas edge is neither filled nor empty, so on a
 * bounded canvas no ring runs along or beyond it; under a tile mode the rings
 * continue across the wrapping edges.
 */
export function outlineEffect(
  pixels: Uint8Array,
  width: number,
  height: number,
  outline: LayerOutline,
  mode?: TileMode | null,
): OutlineRings {
  const filled = new Uint8Array(pixels.length);
  const empty = new Uint8Array(pixels.length);
  let filledCount = 0;
  for (let i = 0; i < pixels.length; i++) {
    if (pixels[i]) {
      filled[i] = 1;
      filledCount++;
    } else {
      empty[i] = 1;
    }
  }
  // A blank layer and a completely filled canvas have no edge to outline.
  if (filledCount === 0 || filledCount === pixels.length) return {};
  const rings: OutlineRings = {};
  if (outline.place === 'outside' || outline.place === 'both') {
    const grown = dilateMask(filled, width, height, outline.shape, outline.width, mode);
    const under = ringOf(grown, filled, outline.color);
    if (under) rings.under = under;
  }
  if (outline.place === 'inside' || outline.place === 'both') {
    const grown = dilateMask(empty, width, height, outline.shape, outline.width, mode);
    const over = ringOf(grown, empty, outline.color);
    if (over) rings.over = over;
  }
  return rings;
}
