import type { Color } from '../core/document/color';
import type { Document } from '../core/document/document';
import { flattenFrameIndices } from '../core/raster/flattenFrameIndices';

/**
 * One recorded state of a document's edited frame: when it was taken, the canvas size, the palette
 * and the frame's index pixels as runs. Runs rather than pixels keep a long session small.
 */
export interface TimelapseSnapshot {
  /** Wall-clock time in ms since the epoch. */
  t: number;
  w: number;
  h: number;
  /** Packed colours, slot 0 first. */
  palette: Color[];
  /** value, count pairs for maximal runs of equal pixels in reading order. */
  rle: number[];
}

/** The frame as the document shows it now, taken at time `t`. */
export function timelapseSnapshotOf(document: Document, frameId: string, t: number): TimelapseSnapshot {
  return {
    t,
    w: document.width,
    h: document.height,
    palette: document.palette.colors.map((color) => color >>> 0),
    rle: encodeRunLengths(flattenFrameIndices(document, frameId)),
  };
}

/** The pixels as value, count pairs (value first), each run as long as the equal pixels go. */
export function encodeRunLengths(pixels: Uint8Array): number[] {
  const runs: number[] = [];
  const length = pixels.length;
  let at = 0;
  while (at < length) {
    const value = pixels[at];
    let end = at + 1;
    while (end < length && pixels[end] === value) end++;
    runs.push(value, end - at);
    at = end;
  }
  return runs;
}

/**
 * Fills `into` pair by pair: each run is cut to what is left of the buffer, and pixels the runs do
 * not reach stay 0. Values and counts that are not whole numbers in range are read as 0.
 */
export function decodeRunLengths(runs: readonly number[], into: Uint8Array): Uint8Array {
  let at = 0;
  for (let pair = 0; pair + 1 < runs.length && at < into.length; pair += 2) {
    const value = runs[pair];
    const count = Math.min(wholeOrZero(runs[pair + 1]), into.length - at);
    into.fill(value >= 0 && value <= 255 ? value | 0 : 0, at, at + count);
    at += count;
  }
  into.fill(0, at);
  return into;
}

function wholeOrZero(value: number): number {
  return Number.isFinite(value) && value > 0 ? Math.floor(value) : 0;
}

/** Whether two snapshots show the same picture: size, palette and runs alike, their times aside. */
export function sameTimelapsePicture(a: TimelapseSnapshot, b: TimelapseSnapshot): boolean {
  return a.w === b.w && a.h === b.h && sameNumbers(a.palette, b.palette) && sameNumbers(a.rle, b.rle);
}

function sameNumbers(a: readonly number[], b: readonly number[]): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}
