import { decodeRunLengths, type TimelapseSnapshot } from './timelapseSnapshot';

/** The scales a time-lapse export offers besides the automatic one. */
export const timelapseScales = [1, 2, 4, 8] as const;

/** About how tall the shorter side of an exported time-lapse should come out, in screen pixels. */
const aimedShortSide = 720;
const largestAutoScale = 16;

/** The scale that brings the shorter side of the last snapshot near 720 pixels: 1 to 16. */
export function timelapseAutoScale(last: Pick<TimelapseSnapshot, 'w' | 'h'>): number {
  return Math.max(1, Math.min(largestAutoScale, Math.ceil(aimedShortSide / Math.max(1, Math.min(last.w, last.h)))));
}

/**
 * Turns snapshots into index pixels at one size, the size of the recording's last snapshot: a
 * snapshot taken while the canvas was another size sits in the top-left corner, cropped or padded
 * with transparent pixels. One buffer of each kind serves every snapshot, so a whole recording is
 * never held as pixels.
 */
export class TimelapseFrameReader {
  readonly width: number;
  readonly height: number;
  private readonly frame: Uint8Array;
  private own = new Uint8Array(0);

  constructor(width: number, height: number) {
    this.width = width;
    this.height = height;
    this.frame = new Uint8Array(width * height);
  }

  /** A reader at the size of the recording's last snapshot. */
  static forRecording(snapshots: readonly TimelapseSnapshot[]): TimelapseFrameReader {
    const last = snapshots[snapshots.length - 1];
    return new TimelapseFrameReader(last?.w ?? 1, last?.h ?? 1);
  }

  /** The snapshot's pixels at the reader's size; valid until the next call. */
  indices(snapshot: TimelapseSnapshot): Uint8Array {
    const { w, h } = snapshot;
    if (w === this.width && h === this.height) return decodeRunLengths(snapshot.rle, this.frame);
    if (this.own.length !== w * h) this.own = new Uint8Array(w * h);
    decodeRunLengths(snapshot.rle, this.own);
    this.frame.fill(0);
    const across = Math.min(w, this.width);
    for (let y = 0; y < Math.min(h, this.height); y++) {
      this.frame.set(this.own.subarray(y * w, y * w + across), y * this.width);
    }
    return this.frame;
  }
}
