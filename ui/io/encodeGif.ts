import type { Color } from '../core/document/color';
import type { Document } from '../core/document/document';
import { joinedBytes } from '../core/document/joinedBytes';
import { flattenFrameIndices } from '../core/raster/flattenFrameIndices';
import { bakeColorCycles } from './bakeColorCycles';
import { GifWriter } from './gifWriter';

export interface GifOptions {
  /** Whole-number enlargement; 1 when absent. */
  scale?: number;
  /** Only these frames; every frame when absent. */
  frameIds?: readonly string[];
  /** Play the palette's colour cycles into the frames when they can be baked. */
  bakeCycles?: boolean;
  /** One delay for every frame instead of the frames' own durations. */
  delayMs?: number;
}

interface GifFrame {
  frameId: string;
  colors: readonly Color[];
  delayMs: number;
}

/** GIF has no partial transparency: a colour below half opacity is left out, any other is drawn opaque. */
const visibleAlpha = 128;

function framesToWrite(document: Document, options: GifOptions): GifFrame[] {
  const wanted = options.frameIds ? new Set(options.frameIds) : null;
  const passes = (frameId: string) => !wanted || wanted.has(frameId);
  if (options.bakeCycles) {
    const baked = bakeColorCycles(document);
    if (baked && !baked.capped && baked.frames.length > 0) return baked.frames.filter((frame) => passes(frame.frameId));
  }
  return document.frames
    .filter((frame) => passes(frame.id))
    .map((frame) => ({
      frameId: frame.id,
      colors: document.palette.colors,
      delayMs: options.delayMs ?? frame.durationMs,
    }));
}

/** Red, green and blue of each slot, padded with black to two colours at least. */
function rgbPaletteOf(colors: readonly Color[]): Uint8Array {
  const count = Math.min(256, Math.max(2, colors.length));
  const rgb = new Uint8Array(count * 3);
  for (let slot = 0; slot < Math.min(count, colors.length); slot++) {
    const color = colors[slot] >>> 0;
    rgb[slot * 3] = color >>> 24;
    rgb[slot * 3 + 1] = (color >>> 16) & 0xff;
    rgb[slot * 3 + 2] = (color >>> 8) & 0xff;
  }
  return rgb;
}

/**
 * Per slot, the index the GIF shows: 0 (transparent) for slots whose colour is below half
 * opacity and for slots the palette does not have, the slot itself otherwise.
 */
function gifIndexOfSlot(colors: readonly Color[]): Uint8Array {
  const map = new Uint8Array(256);
  for (let slot = 1; slot < Math.min(256, colors.length); slot++) {
    if ((colors[slot] & 0xff) >= visibleAlpha) map[slot] = slot;
  }
  return map;
}

function scaledIndices(source: Uint8Array, width: number, height: number, map: Uint8Array, scale: number): Uint8Array {
  const out = new Uint8Array(width * scale * height * scale);
  const outWidth = width * scale;
  for (let y = 0; y < height; y++) {
    const rowStart = y * scale * outWidth;
    for (let x = 0; x < outWidth; x++) out[rowStart + x] = map[source[y * width + Math.floor(x / scale)]];
    for (let repeat = 1; repeat < scale; repeat++) out.copyWithin(rowStart + repeat * outWidth, rowStart, rowStart + outWidth);
  }
  return out;
}

/**
 * The document's frames as an endlessly looping GIF89a in the palette's own colours, a piece per
 * frame (the header comes with the first), each encoded only when it is taken: a long animation
 * is never held whole. The document must not change until the last piece has been taken.
 */
export function* gifPieces(document: Document, options: GifOptions = {}): Generator<Uint8Array> {
  const scale = Math.max(1, Math.floor(options.scale ?? 1));
  const writer = new GifWriter();
  const { width, height } = document;
  for (const frame of framesToWrite(document, options)) {
    const flattened = flattenFrameIndices(document, frame.frameId);
    const indices = scaledIndices(flattened, width, height, gifIndexOfSlot(frame.colors), scale);
    writer.addFrame(indices, width * scale, height * scale, {
      rgbPalette: rgbPaletteOf(frame.colors),
      delayMs: Math.max(10, Math.round(frame.delayMs)),
    });
    yield writer.drain();
  }
  writer.finish();
  yield writer.drain();
}

/** The whole GIF file of `gifPieces`. */
export function encodeGif(document: Document, options: GifOptions = {}): Uint8Array {
  return joinedBytes([...gifPieces(document, options)]);
}
