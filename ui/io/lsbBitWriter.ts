/**
 * Bytes filled with values of any width up to 24 bits, lowest bit first: how both deflate and GIF
 * image data pack their codes.
 */
export class LsbBitWriter {
  private bytes: Uint8Array;
  private length = 0;
  private pending = 0;
  private pendingBits = 0;

  constructor(expectedBytes = 4096) {
    this.bytes = new Uint8Array(Math.max(16, expectedBytes));
  }

  put(value: number, bits: number): void {
    this.pending |= value << this.pendingBits;
    this.pendingBits += bits;
    while (this.pendingBits >= 8) {
      if (this.length === this.bytes.length) this.grow();
      this.bytes[this.length++] = this.pending & 0xff;
      this.pending >>>= 8;
      this.pendingBits -= 8;
    }
  }

  /** The bytes written, the last one padded with zero bits. */
  finish(): Uint8Array {
    return this.finishInPlace().slice();
  }

  /**
   * The bytes written, the last one padded, as a view of the writer's own buffer: valid until
   * the writer is `reset`, so a writer used again and again allocates only while it grows.
   */
  finishInPlace(): Uint8Array {
    if (this.pendingBits > 0) this.put(0, 8 - this.pendingBits);
    return this.bytes.subarray(0, this.length);
  }

  /** Empties the writer, keeping its buffer for what is written next. */
  reset(): void {
    this.length = 0;
    this.pending = 0;
    this.pendingBits = 0;
  }

  private grow(): void {
    const grown = new Uint8Array(this.bytes.length * 2);
    grown.set(this.bytes);
    this.bytes = grown;
  }
}
