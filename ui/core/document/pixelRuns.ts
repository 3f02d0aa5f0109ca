/**
 * An ascending set of pixel indices of one canvas buffer, kept as runs of
 * neighbouring indices in whichever of two packed forms is smaller: the runs
 * as bytes, each told by how it differs from the one before (one byte a row
 * for strokes, lines and outlines, a few for fills), or one bit per index
 * between the first and the last (a quarter byte a pixel for a dithered
 * fill, whose runs are one pixel long). A fill of the whole canvas is one run of a few bytes, so an
 * undo step costs what its change looks like rather than how many pixels it
 * has.
 */
export interface PixelRuns {
  /** How many indices the set holds. */
  readonly count: number;
  /** Bytes the packed form keeps. */
  readonly byteLength: number;
  /** Calls `visit` with each run's first index and its length, ascending. */
  forEachRun(visit: (start: number, length: number) => void): void;
}

/** A few indices are kept as plain numbers: building a typed form costs more than it saves. */
const fewRuns = 4;

class PlainRuns implements PixelRuns {
  constructor(
    private readonly runs: readonly number[],
    readonly count: number,
  ) {}

  get byteLength(): number {
    return 8 * this.runs.length;
  }

  forEachRun(visit: (start: number, length: number) => void): void {
    const { runs } = this;
    for (let k = 0; k < runs.length; k += 2) visit(runs[k], runs[k + 1]);
  }
}

/**
 * Runs as bytes, each run by the change of its gap since the previous run's
 * end against the gap before (zigzag), and its length less one: one byte
 * when the change is within −8..7 and the length at most 8, as the rows of a
 * stroke or an outline give them; else 0x80 followed by both as unsigned
 * LEB128 numbers.
 */
class DeltaRuns implements PixelRuns {
  constructor(
    private readonly bytes: Uint8Array,
    readonly count: number,
  ) {}

  get byteLength(): number {
    return this.bytes.length;
  }

  forEachRun(visit: (start: number, length: number) => void): void {
    const { bytes } = this;
    let at = 0;
    let end = 0;
    let gap = 0;
    while (at < bytes.length) {
      const head = bytes[at++];
      let change: number;
      let length: number;
      if (head < 0x80) {
        change = head & 15;
        length = head >> 4;
      } else {
        change = 0;
        let shift = 1;
        let byte: number;
        do {
          byte = bytes[at++];
          change += (byte & 0x7f) * shift;
          shift *= 128;
        } while (byte >= 0x80);
        length = 0;
        shift = 1;
        do {
          byte = bytes[at++];
          length += (byte & 0x7f) * shift;
          shift *= 128;
        } while (byte >= 0x80);
      }
      gap += change % 2 === 0 ? change / 2 : -(change + 1) / 2;
      const start = end + gap;
      end = start + length + 1;
      visit(start, length + 1);
    }
  }
}

/** A signed number as an unsigned one, small either way: 0, −1, 1, −2 … as 0, 1, 2, 3 … */
function zigzag(value: number): number {
  return value >= 0 ? 2 * value : -2 * value - 1;
}

/** Bytes the run takes in `DeltaRuns`. */
function deltaRunLength(change: number, lengthLessOne: number): number {
  return change < 16 && lengthLessOne < 8 ? 1 : 1 + varintLength(change) + varintLength(lengthLessOne);
}

/** One bit per index from `origin` on, lowest bit first. */
class BitmapRuns implements PixelRuns {
  constructor(
    private readonly bits: Uint8Array,
    private readonly origin: number,
    readonly count: number,
  ) {}

  get byteLength(): number {
    return this.bits.length;
  }

  forEachRun(visit: (start: number, length: number) => void): void {
    const { bits, origin } = this;
    let runStart = -1;
    for (let b = 0; b < bits.length; b++) {
      const byte = bits[b];
      // Whole bytes of one kind are passed over without looking at their bits.
      if (byte === 0 && runStart < 0) continue;
      if (byte === 0xff && runStart >= 0) continue;
      for (let bit = 0; bit < 8; bit++) {
        const set = (byte >> bit) & 1;
        const index = origin + b * 8 + bit;
        if (set && runStart < 0) runStart = index;
        else if (!set && runStart >= 0) {
          visit(runStart, index - runStart);
          runStart = -1;
        }
      }
    }
    if (runStart >= 0) visit(runStart, origin + bits.length * 8 - runStart);
  }
}

function varintLength(value: number): number {
  let length = 1;
  while (value >= 128) {
    value = Math.floor(value / 128);
    length++;
  }
  return length;
}

function writeVarint(bytes: Uint8Array, at: number, value: number): number {
  while (value >= 128) {
    bytes[at++] = (value % 128) | 0x80;
    value = Math.floor(value / 128);
  }
  bytes[at++] = value;
  return at;
}

// The run list a builder collects into, handed back when it builds, so that the next builder needs no new one.
let spareScratch: Float64Array | null = new Float64Array(1024);

/**
 * Collects runs in ascending order, joining a run to the one before when
 * they touch, and packs them.
 */
export class PixelRunsBuilder {
  private pairs: Float64Array;
  private length = 0;
  private pixels = 0;

  constructor() {
    this.pairs = spareScratch ?? new Float64Array(1024);
    spareScratch = null;
  }

  /** Adds the indices start .. start + length − 1; `start` is at or past the end of the previous run. */
  add(start: number, length: number): void {
    if (length <= 0) return;
    this.pixels += length;
    const last = this.length - 2;
    if (last >= 0 && this.pairs[last] + this.pairs[last + 1] === start) {
      this.pairs[last + 1] += length;
      return;
    }
    if (this.length === this.pairs.length) {
      const grown = new Float64Array(Math.max(1024, this.pairs.length * 2));
      grown.set(this.pairs);
      this.pairs = grown;
    }
    this.pairs[this.length++] = start;
    this.pairs[this.length++] = length;
  }

  get count(): number {
    return this.pixels;
  }

  /** The packed runs; the builder is empty again afterwards. */
  build(): PixelRuns {
    const runs = this.pack();
    this.length = 0;
    this.pixels = 0;
    spareScratch = this.pairs;
    this.pairs = new Float64Array(0);
    return runs;
  }

  private pack(): PixelRuns {
    const { pairs, length, pixels } = this;
    if (length <= 2 * fewRuns) return new PlainRuns(Array.from(pairs.subarray(0, length)), pixels);
    let deltaBytes = 0;
    let end = 0;
    let gap = 0;
    for (let k = 0; k < length; k += 2) {
      const nextGap = pairs[k] - end;
      deltaBytes += deltaRunLength(zigzag(nextGap - gap), pairs[k + 1] - 1);
      gap = nextGap;
      end = pairs[k] + pairs[k + 1];
    }
    const origin = pairs[0];
    const bitmapBytes = Math.ceil((end - origin) / 8);
    if (bitmapBytes < deltaBytes) {
      const bits = new Uint8Array(bitmapBytes);
      for (let k = 0; k < length; k += 2) {
        const from = pairs[k] - origin;
        const to = from + pairs[k + 1];
        let i = from;
        for (; i < to && (i & 7) !== 0; i++) bits[i >> 3] |= 1 << (i & 7);
        if (to - i >= 8) {
          bits.fill(0xff, i >> 3, to >> 3);
          i = to & ~7;
        }
        for (; i < to; i++) bits[i >> 3] |= 1 << (i & 7);
      }
      return new BitmapRuns(bits, origin, pixels);
    }
    const bytes = new Uint8Array(deltaBytes);
    let at = 0;
    end = 0;
    gap = 0;
    for (let k = 0; k < length; k += 2) {
      const nextGap = pairs[k] - end;
      const change = zigzag(nextGap - gap);
      const lengthLessOne = pairs[k + 1] - 1;
      if (change < 16 && lengthLessOne < 8) bytes[at++] = change | (lengthLessOne << 4);
      else {
        bytes[at++] = 0x80;
        at = writeVarint(bytes, at, change);
        at = writeVarint(bytes, at, lengthLessOne);
      }
      gap = nextGap;
      end = pairs[k] + pairs[k + 1];
    }
    return new DeltaRuns(bytes, pixels);
  }
}

/** The runs of a list of ascending indices, each at most once. */
export function runsOfAscendingIndices(indices: ArrayLike<number>): PixelRuns {
  const builder = new PixelRunsBuilder();
  let k = 0;
  while (k < indices.length) {
    const start = indices[k];
    let length = 1;
    while (k + length < indices.length && indices[k + length] === start + length) length++;
    builder.add(start, length);
    k += length;
  }
  return builder.build();
}
