import { LsbBitWriter } from './lsbBitWriter';

/** GIF codes are at most 12 bits wide, so a code table holds 4096 entries. */
const maxCodes = 4096;
const maxCodeBits = 12;

/**
 * The LZW compression of GIF image data. The code table is one flat array indexed by
 * (prefix code, next index) whose entries carry the generation they were made in, so emptying
 * the table at a clear code costs nothing; one encoder serves every frame of a file, its table and
 * its output buffer made once.
 */
export class GifLzwEncoder {
  private readonly table = new Int32Array(maxCodes * 256);
  private readonly packer = new LsbBitWriter(1 << 16);
  private generation = 0;

  /**
   * The packed codes of the indices (each below 2^minCodeSize), from the first clear code to the
   * end code: a view of the encoder's own buffer, valid until the next `encode`.
   */
  encode(indices: Uint8Array, minCodeSize: number): Uint8Array {
    const packer = this.packer;
    packer.reset();
    const clearCode = 1 << minCodeSize;
    const endCode = clearCode + 1;
    let codeBits = minCodeSize + 1;
    let nextCode = clearCode + 2;
    this.startTable();
    packer.put(clearCode, codeBits);
    if (indices.length === 0) {
      packer.put(endCode, codeBits);
      return packer.finishInPlace();
    }
    let prefix = indices[0];
    for (let i = 1; i < indices.length; i++) {
      const index = indices[i];
      const key = (prefix << 8) | index;
      const entry = this.table[key];
      if (entry >>> 12 === this.generation) {
        prefix = entry & 0xfff;
        continue;
      }
      packer.put(prefix, codeBits);
      // The reader adds its entry for this code one step later, so the width grows once the
      // next free code no longer fits.
      if (nextCode >= 1 << codeBits && codeBits < maxCodeBits) codeBits++;
      if (nextCode < maxCodes) {
        this.table[key] = (this.generation << 12) | nextCode;
        nextCode++;
      } else {
        packer.put(clearCode, codeBits);
        this.startTable();
        codeBits = minCodeSize + 1;
        nextCode = clearCode + 2;
      }
      prefix = index;
    }
    packer.put(prefix, codeBits);
    if (nextCode >= 1 << codeBits && codeBits < maxCodeBits) codeBits++;
    packer.put(endCode, codeBits);
    return packer.finishInPlace();
  }

  /** An empty table: entries of earlier generations no longer count. */
  private startTable(): void {
    this.generation++;
    if (this.generation >= 1 << 19) {
      this.table.fill(0);
      this.generation = 1;
    }
  }
}
