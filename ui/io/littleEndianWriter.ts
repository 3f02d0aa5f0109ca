/** Appends little-endian numbers, texts and byte runs to a growing buffer. */
export class LittleEndianWriter {
  private buffer: Uint8Array;
  private view: DataView;
  private at = 0;

  constructor(initialCapacity = 256) {
    this.buffer = new Uint8Array(Math.max(16, initialCapacity));
    this.view = new DataView(this.buffer.buffer);
  }

  byte(value: number): this {
    const at = this.make(1);
    this.view.setUint8(at, value);
    return this;
  }

  word(value: number): this {
    const at = this.make(2);
    this.view.setUint16(at, value, true);
    return this;
  }

  short(value: number): this {
    const at = this.make(2);
    this.view.setInt16(at, value, true);
    return this;
  }

  dword(value: number): this {
    const at = this.make(4);
    this.view.setUint32(at, value, true);
    return this;
  }

  long(value: number): this {
    const at = this.make(4);
    this.view.setInt32(at, value, true);
    return this;
  }

  zeros(count: number): this {
    this.make(count);
    return this;
  }

  bytes(data: Uint8Array): this {
    const at = this.make(data.length);
    this.buffer.set(data, at);
    return this;
  }

  /** A WORD byte length followed by the UTF-8 bytes, cut at 65,535 bytes on a character boundary. */
  string(text: string): this {
    let encoded = new TextEncoder().encode(text);
    if (encoded.length > 0xffff) {
      let end = 0xffff;
      while (end > 0 && (encoded[end] & 0xc0) === 0x80) end--;
      encoded = encoded.subarray(0, end);
    }
    return this.word(encoded.length).bytes(encoded);
  }

  /** The bytes written so far. */
  finish(): Uint8Array {
    return this.buffer.slice(0, this.at);
  }

  /** Room for `count` more bytes (zero-filled); returns where they start. */
  private make(count: number): number {
    const from = this.at;
    const needed = from + count;
    if (needed > this.buffer.length) {
      const grown = new Uint8Array(Math.max(needed, this.buffer.length * 2));
      grown.set(this.buffer.subarray(0, from));
      this.buffer = grown;
      this.view = new DataView(grown.buffer);
    }
    this.at = needed;
    return from;
  }
}
