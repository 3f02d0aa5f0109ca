import type { Color } from '../core/document/color';

/** What shows where a video frame's pixels are transparent: a video has no transparency. */
export type TimelapseBackground = 'white' | 'black' | 'checker';

/** Checker squares are this many canvas pixels on a side. */
const checkerSquare = 4;
const checkerLight = 255;
const checkerDark = 217;

/** A video's frame size: the scaled canvas with each side rounded up to even, as H.264 needs. */
export function timelapseVideoSize(width: number, height: number, scale: number): { width: number; height: number } {
  const even = (side: number) => side + (side % 2);
  return { width: even(width * scale), height: even(height * scale) };
}

/** One packed pixel of `rgba` in the byte order of this machine, so rows are written a word at a time. */
function wordOf(r: number, g: number, b: number): number {
  const bytes = new Uint8Array([r, g, b, 255]);
  return new Uint32Array(bytes.buffer)[0];
}

/**
 * The word each palette slot shows over a grey of value `grey`: colour × alpha + grey × (255 − alpha),
 * over 255, to the nearest byte (a quotient by 255 never ends in exactly one half, so there is no tie
 * to break). Slot 0 and slots the palette does not have show the grey itself.
 */
function slotWordsOver(palette: readonly Color[], grey: number, into: Uint32Array): void {
  const plain = wordOf(grey, grey, grey);
  into.fill(plain);
  for (let slot = 1; slot < Math.min(256, palette.length); slot++) {
    const color = palette[slot] >>> 0;
    const alpha = color & 0xff;
    const blend = (channel: number) => Math.round((channel * alpha + grey * (255 - alpha)) / 255);
    into[slot] = wordOf(blend(color >>> 24), blend((color >>> 16) & 0xff), blend((color >>> 8) & 0xff));
  }
}

/**
 * Paints index frames into opaque RGBA video frames: each canvas pixel repeated `scale` times,
 * blended over the background, and the column and row that rounding to even adds showing the
 * background alone. The checker's squares follow canvas pixels, the added edge counting as the
 * canvas pixel beside it. One buffer serves every frame.
 */
export class TimelapseVideoPainter {
  readonly videoWidth: number;
  readonly videoHeight: number;
  private readonly rgba: Uint8Array | Uint8ClampedArray;
  private readonly words: Uint32Array;
  private readonly light = new Uint32Array(256);
  private readonly dark = new Uint32Array(256);

  constructor(
    private readonly width: number,
    private readonly height: number,
    private readonly scale: number,
    private readonly background: TimelapseBackground,
    /** Where frames are painted (an image's pixels, say): RGBA of the video size. A buffer of its own when absent. */
    into?: Uint8Array | Uint8ClampedArray,
  ) {
    const size = timelapseVideoSize(width, height, scale);
    this.videoWidth = size.width;
    this.videoHeight = size.height;
    this.rgba = into ?? new Uint8Array(size.width * size.height * 4);
    if (this.rgba.length !== size.width * size.height * 4) throw new Error(`a ${size.width}x${size.height} frame needs ${size.width * size.height * 4} bytes`);
    this.words = new Uint32Array(this.rgba.buffer, this.rgba.byteOffset, this.rgba.length / 4);
  }

  /** The frame for index pixels at the painter's canvas size in the palette's colours; valid until the next call. */
  paint(indices: Uint8Array, palette: readonly Color[]): Uint8Array | Uint8ClampedArray {
    const { width, height, scale, videoWidth, videoHeight, words } = this;
    const checker = this.background === 'checker';
    slotWordsOver(palette, this.background === 'black' ? 0 : checkerLight, this.light);
    if (checker) slotWordsOver(palette, checkerDark, this.dark);
    for (let y = 0; y < videoHeight; y += scale) {
      const sy = Math.min(Math.floor(y / scale), height - 1);
      const insideRow = y < height * scale;
      const rowStart = y * videoWidth;
      for (let x = 0; x < videoWidth; x++) {
        const sx = Math.min(Math.floor(x / scale), width - 1);
        const slot = insideRow && x < width * scale ? indices[sy * width + sx] : 0;
        const darkSquare = checker && ((Math.floor(sx / checkerSquare) + Math.floor(sy / checkerSquare)) & 1) === 1;
        words[rowStart + x] = (darkSquare ? this.dark : this.light)[slot];
      }
      const rows = Math.min(scale, videoHeight - y);
      for (let repeat = 1; repeat < rows; repeat++) words.copyWithin(rowStart + repeat * videoWidth, rowStart, rowStart + videoWidth);
    }
    return this.rgba;
  }
}
