import type { Document } from '../document/document';
import type { Rect } from '../document/rect';
import { blendEntries, blendEntriesInRect } from './blendEntries';
import { framePaintEntries } from './framePaintEntries';
import type { LayerPixelOverrides } from './layerPixels';

/** A layer's pixels shown in place of its cel. */
export interface LayerPixelsOverride {
  layerId: string;
  pixels: Uint8Array;
}

/**
 * The frame as straight 8-bit RGBA: every paint entry's colours blended over
 * the ones below, with each layer's opacity when asked to apply it. The
 * colours come from `palette.colors`, so a caller that wants a palette
 * variant passes the variant-applied document.
 */
export function blendFrame(
  document: Document,
  frameId: string,
  overrides: LayerPixelOverrides | null,
  applyOpacity: boolean,
): Uint8Array {
  const entries = framePaintEntries(document, frameId, overrides);
  return blendEntries(entries, document.width * document.height, document.palette.colors, applyOpacity);
}

/** The frame as the stage shows it: each layer at its opacity. */
export function flattenFrameView(document: Document, frameId: string): Uint8Array {
  return blendFrame(document, frameId, null, true);
}

/**
 * Brings `target`, the frame as the stage shows it everywhere outside the
 * rectangle, up to date inside it too: only the rectangle's pixels are
 * blended again. The rectangle must lie on the canvas.
 */
export function flattenFrameViewInRect(document: Document, frameId: string, rect: Rect, target: Uint8Array): void {
  if (target.length !== document.width * document.height * 4) throw new Error('the picture is not the canvas size');
  const entries = framePaintEntries(document, frameId, null);
  blendEntriesInRect(entries, document.width, document.palette.colors, true, rect, target);
}

/** The frame as files hold it: layers at full strength, only the colours' own alpha blends. */
export function flattenFrameExport(document: Document, frameId: string): Uint8Array {
  return blendFrame(document, frameId, null, false);
}

/** The frame as shown, with those layers' pixels replaced (a preview being edited). */
export function flattenFrameWithOverrides(
  document: Document,
  frameId: string,
  overrides: readonly LayerPixelsOverride[],
): Uint8Array {
  const byLayer = new Map(overrides.map((override) => [override.layerId, override.pixels]));
  return blendFrame(document, frameId, byLayer, true);
}
