import { blendOver } from '../document/blendOver';
import { packRgba, toByte, unpackRgba } from '../document/color';
import type { Document } from '../document/document';
import { framePaintEntries } from './framePaintEntries';
import type { LayerPixelOverrides } from './layerPixels';
import type { PaintEntry } from './paintEntries';

/** A layer's pixels shown in place of its cel. */
export interface LayerPixelsOverride {
  layerId: string;
  pixels: Uint8Array;
}

const slotCount = 256;

/** The colour each slot paints at the opacity: channels and the source alpha, 0 for a slot beyond the palette. */
function slotColours(colors: readonly number[], opacity: number) {
  const red = new Uint8Array(slotCount);
  const green = new Uint8Array(slotCount);
  const blue = new Uint8Array(slotCount);
  const alpha = new Uint8Array(slotCount);
  for (let slot = 1; slot < Math.min(colors.length, slotCount); slot++) {
    const { r, g, b, a } = unpackRgba(colors[slot]);
    red[slot] = r;
    green[slot] = g;
    blue[slot] = b;
    alpha[slot] = opacity === 1 ? a : toByte(a * opacity);
  }
  return { red, green, blue, alpha };
}

function paintEntry(out: Uint8Array, entry: PaintEntry, colors: readonly number[], opacity: number): void {
  const { red, green, blue, alpha } = slotColours(colors, opacity);
  const { pixels } = entry;
  const size = out.length >> 2;
  for (let i = 0, at = 0; i < size; i++, at += 4) {
    const slot = pixels[i];
    if (slot === 0) continue;
    const sourceAlpha = alpha[slot];
    if (sourceAlpha === 0) continue;
    if (sourceAlpha === 255) {
      out[at] = red[slot];
      out[at + 1] = green[slot];
      out[at + 2] = blue[slot];
      out[at + 3] = 255;
      continue;
    }
    const top = packRgba(red[slot], green[slot], blue[slot], sourceAlpha);
    const blended = blendOver(top, packRgba(out[at], out[at + 1], out[at + 2], out[at + 3]));
    out[at] = blended >>> 24;
    out[at + 1] = (blended >>> 16) & 0xff;
    out[at + 2] = (blended >>> 8) & 0xff;
    out[at + 3] = blended & 0xff;
  }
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
  const out = new Uint8Array(document.width * document.height * 4);
  const colors = document.palette.colors;
  for (const entry of framePaintEntries(document, frameId, overrides)) {
    const opacity = applyOpacity ? entry.opacity : 1;
    if (!(opacity > 0)) continue;
    paintEntry(out, entry, colors, opacity);
  }
  return out;
}

/** The frame as the stage shows it: each layer at its opacity. */
export function flattenFrameView(document: Document, frameId: string): Uint8Array {
  return blendFrame(document, frameId, null, true);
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
