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

/** One frame as the GIF encoder takes it: palette slots at the canvas's size, its colours and delay. */
export interface GifFrameSource {
  indices: Uint8Array;
  colors: readonly Color[];
  delayMs: number;
}

/** A GIF's frames flattened ahead, to be encoded elsewhere (on another thread) with no document at hand. */
export interface GifFrames {
  width: number;
  height: number;
  scale: number;
  /** A frame shown more than once (a baked colour cycle) shares its indices between its entries. */
  frames: GifFrameSource[];
}

const wholeScale = (scale: number | undefined) => Math.max(1, Math.floor(scale ?? 1));

/**
 * The GIF89a of frames, looping endlessly, a piece per frame (the header comes with the first),
 * each encoded only when it is taken. Every frame is scaled and compressed in the same few
 * buffers, so what a piece leaves behind is only its own bytes.
 */
export function* gifPiecesOfFrames(frames: Iterable<GifFrameSource>, width: number, height: number, scale: number): Generator<Uint8Array> {
  const writer = new GifWriter();
  const scaled = new Uint8Array(width * scale * height * scale);
  for (const frame of frames) {
    scaledIndices(frame.indices, width, height, gifIndexOfSlot(frame.colors), scale, scaled);
    writer.addFrame(scaled, width * scale, height * scale, {
      rgbPalette: rgbPaletteOf(frame.colors),
      delayMs: Math.max(10, Math.round(frame.delayMs)),
    });
    yield writer.drain();
  }
  writer.finish();
  yield writer.drain();
}

/**
 * The document's frames as an endlessly looping GIF89a in the palette's own colours, a piece per
 * frame, each flattened (into one buffer used for every frame) and encoded only when it is taken:
 * a long animation is never held whole. The document must not change until the last piece has
 * been taken.
 */
export function* gifPieces(document: Document, options: GifOptions = {}): Generator<Uint8Array> {
  const { width, height } = document;
  const flattened = new Uint8Array(width * height);
  function* sources(): Generator<GifFrameSource> {
    for (const frame of framesToWrite(document, options)) {
      flattenFrameIndices(document, frame.frameId, null, flattened);
      yield { indices: flattened, colors: frame.colors, delayMs: frame.delayMs };
    }
  }
  yield* gifPiecesOfFrames(sources(), width, height, wholeScale(options.scale));
}

/**
 * The frames of the GIF of `gifPieces`, flattened now: what it will show, however the document
 * changes afterwards, in a frame's pixels each rather than the document's layers.
 */
export function gifFrames(document: Document, options: GifOptions = {}): GifFrames {
  const flattened = new Map<string, Uint8Array>();
  const indicesOf = (frameId: string) => {
    let indices = flattened.get(frameId);
    if (indices === undefined) flattened.set(frameId, (indices = flattenFrameIndices(document, frameId)));
    return indices;
  };
  const frames = framesToWrite(document, options).map((frame) => ({ indices: indicesOf(frame.frameId), colors: frame.colors, delayMs: frame.delayMs }));
  return { width: document.width, height: document.height, scale: wholeScale(options.scale), frames };
}

/** The whole GIF file of `gifPieces`. */
export function encodeGif(document: Document, options: GifOptions = {}): Uint8Array {
  return joinedBytes([...gifPieces(document, options)]);
}
