/**
 * Reads little-endian numbers and length-prefixed texts from a byte array, refusing to read past
 * its end, so a truncated or lying file stops with a message instead of yielding garbage.
 */
export class LittleEndianReader {
  private readonly view: DataView;
  private at: number;

  constructor(
    readonly bytes: Uint8Array,
    start = 0,
  ) {
    this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.at = start;
  }

  get position(): number {
    return this.at;
  }

  /** Moves to an absolute offset, which must lie within the bytes (the very end included). */
  seek(offset: number): void {
    if (offset < 0 || offset > this.bytes.length) throw new Error(`offset ${offset} is outside the file`);
    this.at = offset;
  }

  skip(count: number): void {
    this.take(count);
  }

  byte(): number {
    return this.view.getUint8(this.take(1));
  }

  word(): number {
    return this.view.getUint16(this.take(2), true);
  }

  short(): number {
    return this.view.getInt16(this.take(2), true);
  }

  dword(): number {
    return this.view.getUint32(this.take(4), true);
  }

  long(): number {
    return this.view.getInt32(this.take(4), true);
  }

  /** A view of the next `count` bytes (not a copy). */
  slice(count: number): Uint8Array {
    const from = this.take(count);
    return this.bytes.subarray(from, from + count);
  }

  /** A WORD byte length followed by that many UTF-8 bytes. */
  string(): string {
    const length = this.word();
    return new TextDecoder().decode(this.slice(length));
  }

  /** The offset of the next `count` bytes, after checking they exist; advances past them. */
  private take(count: number): number {
    const from = this.at;
    if (count < 0 || from + count > this.bytes.length) {
      throw new Error(`unexpected end of data at byte ${from} (needs ${count} more)`);
    }
    this.at = from + count;
    return from;
  }
}
