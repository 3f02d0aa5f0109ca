import { GifLzwEncoder } from './gifLzw';

export interface GifFrameOptions {
  /** Red, green, blue per colour; at most 256 colours, at least 2. */
  rgbPalette: Uint8Array;
  /** Rounded to whole hundredths of a second in the file. */
  delayMs: number;
}

/** Bytes appended piece by piece into one growing buffer. */
class ByteBuffer {
  private bytes = new Uint8Array(1 << 16);
  private length = 0;

  byte(value: number): void {
    this.reserve(1);
    this.bytes[this.length++] = value;
  }

  word(value: number): void {
    this.byte(value & 0xff);
    this.byte((value >>> 8) & 0xff);
  }

  append(data: Uint8Array): void {
    this.reserve(data.length);
    this.bytes.set(data, this.length);
    this.length += data.length;
  }

  ascii(text: string): void {
    for (let i = 0; i < text.length; i++) this.byte(text.charCodeAt(i));
  }

  /** The bytes appended since the last take; the buffer is kept for what follows. */
  take(): Uint8Array {
    const taken = this.bytes.slice(0, this.length);
    this.length = 0;
    return taken;
  }

  private reserve(count: number): void {
    if (this.length + count <= this.bytes.length) return;
    let size = this.bytes.length * 2;
    while (size < this.length + count) size *= 2;
    const grown = new Uint8Array(size);
    grown.set(this.bytes.subarray(0, this.length));
    this.bytes = grown;
  }
}

/** log2 of the colour table a palette needs: its size rounded up to a power of two, at least 2. */
function tableBits(colourCount: number): number {
  let bits = 1;
  while (1 << bits < colourCount) bits++;
  return bits;
}

/**
 * Writes an animated GIF89a that loops forever: the first frame's palette is the global colour
 * table, every later frame carries its own local table; each frame is drawn whole, with index 0
 * transparent, and cleared to the background before the next one.
 */
export class GifWriter {
  private readonly out = new ByteBuffer();
  private readonly lzw = new GifLzwEncoder();
  private frameCount = 0;
  private finished = false;

  addFrame(indices: Uint8Array, width: number, height: number, options: GifFrameOptions): void {
    if (this.finished) throw new Error('the GIF is already finished');
    if (indices.length !== width * height) {
      throw new Error(`a ${width}x${height} frame needs ${width * height} indices`);
    }
    const colourCount = options.rgbPalette.length / 3;
    if (!Number.isInteger(colourCount) || colourCount < 2 || colourCount > 256) {
      throw new Error(`a GIF palette holds 2 to 256 colours (got ${options.rgbPalette.length / 3})`);
    }
    const bits = tableBits(colourCount);
    const first = this.frameCount === 0;
    if (first) this.writeHeader(width, height, bits, options.rgbPalette);
    this.writeGraphicControl(options.delayMs);
    // Image descriptor: at the origin, whole size; later frames add a local table of their own.
    const out = this.out;
    out.byte(0x2c);
    out.word(0);
    out.word(0);
    out.word(width);
    out.word(height);
    out.byte(first ? 0 : 0x80 | (bits - 1));
    if (!first) this.writeColourTable(options.rgbPalette, bits);
    const minCodeSize = Math.max(2, bits);
    out.byte(minCodeSize);
    const data = this.lzw.encode(indices, minCodeSize);
    for (let at = 0; at < data.length; at += 255) {
      const block = data.subarray(at, at + 255);
      out.byte(block.length);
      out.append(block);
    }
    out.byte(0);
    this.frameCount++;
  }

  /** Ends the file; a file without frames still gets a header, so it stays a valid GIF. */
  finish(): void {
    if (this.finished) return;
    if (this.frameCount === 0) this.writeHeader(1, 1, 1, new Uint8Array(6));
    this.out.byte(0x3b);
    this.finished = true;
  }

  /** The whole file, once finished (what `drain` has not handed out already). */
  bytes(): Uint8Array {
    if (!this.finished) throw new Error('finish the GIF before taking its bytes');
    return this.out.take();
  }

  /**
   * The bytes written since the last drain: a long animation is handed on a frame at a time
   * instead of being held whole. The drained pieces, in order, are the file.
   */
  drain(): Uint8Array {
    return this.out.take();
  }

  private writeHeader(width: number, height: number, bits: number, rgbPalette: Uint8Array): void {
    const out = this.out;
    out.ascii('GIF89a');
    out.word(width);
    out.word(height);
    // Global table present, 8 bits per primary, unsorted, table size; background index 0; square pixels.
    out.byte(0x80 | 0x70 | (bits - 1));
    out.byte(0);
    out.byte(0);
    this.writeColourTable(rgbPalette, bits);
    // The application extension that makes the animation loop forever (loop count 0).
    out.byte(0x21);
    out.byte(0xff);
    out.byte(11);
    out.ascii('NETSCAPE2.0');
    out.byte(3);
    out.byte(1);
    out.word(0);
    out.byte(0);
  }

  private writeGraphicControl(delayMs: number): void {
    const out = this.out;
    out.byte(0x21);
    out.byte(0xf9);
    out.byte(4);
    // Disposal 2 (restore to background), transparent colour given.
    out.byte((2 << 2) | 1);
    out.word(Math.min(0xffff, Math.round(delayMs / 10)));
    out.byte(0);
    out.byte(0);
  }

  /** The colours, then black up to the table's power-of-two size. */
  private writeColourTable(rgbPalette: Uint8Array, bits: number): void {
    this.out.append(rgbPalette);
    const padding = (1 << bits) * 3 - rgbPalette.length;
    if (padding > 0) this.out.append(new Uint8Array(padding));
  }
}
