/**
 * A base64 text of a document file that was decoded while the file was
 * read, so that the text itself never had to exist as a string: the bytes
 * it stands for and the number of characters it had. The reader treats it
 * as it treats the text (the forgiving reading of that text gives exactly
 * these bytes).
 */
export class DecodedBase64Text {
  /** Whether the bytes themselves went to a taker already; later takers get copies. */
  private handedOut = false;

  constructor(
    readonly bytes: Uint8Array,
    readonly textLength: number,
  ) {}

  /**
   * A new array of `count` bytes: these bytes, cut or extended with zeros. The first taker of
   * exactly their size gets the decoded array itself, so a large file's images are not copied
   * once more while it opens.
   */
  sized(count: number): Uint8Array {
    if (count === this.bytes.length && !this.handedOut) {
      this.handedOut = true;
      return this.bytes;
    }
    const out = new Uint8Array(count);
    out.set(count < this.bytes.length ? this.bytes.subarray(0, count) : this.bytes);
    return out;
  }
}
