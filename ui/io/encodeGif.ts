import type { Color } from '../core/document/color';
import type { Document } from '../core/document/document';
import { joinedBytes } from '../core/document/joinedBytes';
import { flattenFrameIndices } from '../core/raster/flattenFrameIndices';
import { bakeColorCycles } from './bakeColorCycles';
import { gifIndexOfSlot, rgbPaletteOf, scaledIndices } from './gifSlotPixels';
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

/**
 * The document's frames as an endlessly looping GIF89a in the palette's own colours, a piece per
 * frame (the header comes with the first), each encoded only when it is taken: a long animation
 * is never held whole: every frame is flattened, scaled and compressed in the same few buffers,
 * so what a piece leaves behind is only its own bytes. The document must not change until the
 * last piece has been taken.
 */
export function* gifPieces(document: Document, options: GifOptions = {}): Generator<Uint8Array> {
  const scale = Math.max(1, Math.floor(options.scale ?? 1));
  const writer = new GifWriter();
  const { width, height } = document;
  const flattened = new Uint8Array(width * height);
  // At scale 1 the slot map is applied in place: each pixel is read before it is written.
  const scaled = scale === 1 ? flattened : new Uint8Array(width * scale * height * scale);
  for (const frame of framesToWrite(document, options)) {
    flattenFrameIndices(document, frame.frameId, null, flattened);
    const indices = scaledIndices(flattened, width, height, gifIndexOfSlot(frame.colors), scale, scaled);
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
