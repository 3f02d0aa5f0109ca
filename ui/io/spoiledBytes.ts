/*
 * Test support: a file's bytes spoiled at random from a seed, the way files arrive damaged — cut
 * short, with bits flipped, or with a run of bytes overwritten — each copy with a note of what was
 * done, so a failing case can be read and run again.
 */

export interface SpoiledCopy {
  bytes: Uint8Array;
  what: string;
}

export class SpoiledBytes {
  constructor(
    private readonly source: Uint8Array,
    private readonly random: () => number,
  ) {}

  private below(count: number): number {
    return Math.floor(this.random() * count);
  }

  /** A fresh copy spoiled one way: cut at a random length, one to eight bits flipped, or a run set to one byte value. */
  next(): SpoiledCopy {
    const { source } = this;
    const way = this.below(3);
    if (way === 0 || source.length === 0) {
      const length = this.below(source.length);
      return { bytes: source.slice(0, length), what: `cut to ${length} bytes` };
    }
    const bytes = source.slice();
    if (way === 1) {
      const flips = Array.from({ length: 1 + this.below(8) }, () => this.below(bytes.length * 8));
      for (const bit of flips) bytes[bit >> 3] ^= 1 << (bit & 7);
      return { bytes, what: `bits ${flips.join(', ')} flipped` };
    }
    const start = this.below(bytes.length);
    const length = 1 + this.below(16);
    const value = [0, 0xff, 0x7f, 0x80][this.below(4)];
    bytes.fill(value, start, start + length);
    return { bytes, what: `${length} bytes from ${start} set to ${value}` };
  }
}

/** A copy of the bytes with an unsigned number written at an offset, big- or little-endian. */
export function withNumberAt(source: Uint8Array, offset: number, size: 2 | 4, value: number, littleEndian: boolean): Uint8Array {
  const bytes = source.slice();
  const view = new DataView(bytes.buffer);
  if (size === 2) view.setUint16(offset, value, littleEndian);
  else view.setUint32(offset, value, littleEndian);
  return bytes;
}
