import { blendOverBytes } from '../document/blendOver';
import { packRgba, toByte, unpackRgba } from '../document/color';
import type { Document } from '../document/document';
import { framePaintEntries } from './framePaintEntries';
import type { LayerPixelOverrides } from './layerPixels';

/** A layer's pixels shown in place of its cel. */
export interface LayerPixelsOverride {
  layerId: string;
  pixels: Uint8Array;
}

const slotCount = 256;

/** Whether a 32-bit word lies in memory lowest byte first, as it does on every machine the editor runs on. */
const littleEndian = new Uint8Array(Uint32Array.of(0x01020304).buffer)[0] === 0x04;

/**
 * Per slot, the channels it paints at the opacity and its source alpha (0
 * for a slot beyond the palette), and its opaque pixel as one 32-bit word in
 * memory order, so that an opaque pixel is written in one store.
 */
function slotColours(colors: readonly number[], opacity: number) {
  const red = new Uint8Array(slotCount);
  const green = new Uint8Array(slotCount);
  const blue = new Uint8Array(slotCount);
  const alpha = new Uint8Array(slotCount);
  const opaqueWord = new Uint32Array(slotCount);
  for (let slot = 1; slot < Math.min(colors.length, slotCount); slot++) {
    const { r, g, b, a } = unpackRgba(colors[slot]);
    red[slot] = r;
    green[slot] = g;
    blue[slot] = b;
    alpha[slot] = opacity === 1 ? a : toByte(a * opacity);
    opaqueWord[slot] = littleEndian ? ((255 << 24) | (b << 16) | (g << 8) | r) >>> 0 : packRgba(r, g, b, 255);
  }
  return { red, green, blue, alpha, opaqueWord };
}

/** Paints one entry's pixels over the RGBA buffer `out`, seen as `words` one pixel per word. */
function paintPixels(out: Uint8Array, words: Uint32Array, pixels: Uint8Array, colours: ReturnType<typeof slotColours>) {
  const { red, green, blue, alpha, opaqueWord } = colours;
  const size = words.length;
  for (let i = 0; i < size; i++) {
    const slot = pixels[i];
    // A cel shorter than the canvas paints nothing past its end.
    if (!slot) continue;
    const sourceAlpha = alpha[slot];
    if (sourceAlpha === 255) words[i] = opaqueWord[slot];
    else if (sourceAlpha !== 0) blendOverBytes(out, i * 4, red[slot], green[slot], blue[slot], sourceAlpha);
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
  const words = new Uint32Array(out.buffer);
  const colors = document.palette.colors;
  for (const entry of framePaintEntries(document, frameId, overrides)) {
    const opacity = applyOpacity ? entry.opacity : 1;
    if (!(opacity > 0)) continue;
    paintPixels(out, words, entry.pixels, slotColours(colors, opacity));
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
