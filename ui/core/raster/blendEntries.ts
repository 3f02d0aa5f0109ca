import { blendedAlpha, blendedChannel } from '../document/blendOver';
import { toByte, unpackRgba } from '../document/color';
import type { Rect } from '../document/rect';
import type { PaintEntry } from './paintEntries';

/**
 * Pixels are worked on as 32-bit words with red in the low byte and alpha in
 * the high byte, which is their memory order on a little-endian machine (all
 * the editor runs on); elsewhere the words are turned around at the end.
 */
const littleEndian = new Uint8Array(Uint32Array.of(0x01020304).buffer)[0] === 0x04;

/** Words per slot in a slot table, and slots per table. */
const slotWords = 4;
const tableWords = 256 * slotWords;

/**
 * With at least this many entries every pixel is worked out on its own from
 * the topmost entry that covers it, so the entries below that are never
 * read; with fewer, one entry after another over the whole canvas is faster.
 */
const pixelByPixelFrom = 4;

/** Signed, so that a word stays a small integer to the engine rather than a boxed number. */
function pixelWord(r: number, g: number, b: number, a: number): number {
  return (a << 24) | (b << 16) | (g << 8) | r;
}

/**
 * What every slot paints at one opacity, worked out once per opacity instead
 * of per pixel: per slot, the colour word with the alpha it paints with (0
 * when it paints nothing), then red × alpha with 255 − alpha above it, then
 * green × alpha with blue × alpha above it, for blending over opaque pixels.
 */
interface SlotTable {
  words: Int32Array;
  /** Whether some slot paints at all, and whether some slot paints translucently. */
  paints: boolean;
  translucent: boolean;
}

function slotTable(colors: readonly number[], opacity: number): SlotTable {
  const table: SlotTable = { words: new Int32Array(tableWords), paints: false, translucent: false };
  // A slot beyond the palette paints nothing.
  for (let slot = 1; slot < Math.min(colors.length, 256); slot++) {
    const { r, g, b, a } = unpackRgba(colors[slot]);
    const alpha = opacity === 1 ? a : toByte(a * opacity);
    if (alpha === 0) continue;
    table.paints = true;
    if (alpha !== 255) table.translucent = true;
    const at = slot * slotWords;
    table.words[at] = pixelWord(r, g, b, alpha);
    table.words[at + 1] = (r * alpha) | ((255 - alpha) << 16);
    table.words[at + 2] = (g * alpha) | ((b * alpha) << 16);
  }
  return table;
}

/** Source-over onto a translucent pixel, halves rounded up; rare enough to stay out of the hot path. */
function overTranslucent(below: number, colour: number): number {
  const alpha = colour >>> 24;
  const belowAlpha = below >>> 24;
  const outAlpha = blendedAlpha(alpha, belowAlpha);
  const channel = (shift: number) =>
    blendedChannel((colour >>> shift) & 0xff, alpha, (below >>> shift) & 0xff, belowAlpha, outAlpha);
  return pixelWord(channel(0), channel(8), channel(16), outAlpha);
}

/**
 * 8-bit source-over of the slot whose table words start at `at` onto the
 * pixel `below`, straight alpha, halves rounded up. Over an empty pixel the
 * colour lands as it is. Over an opaque one the result is a whole number over
 * 255, rounded in integers: such a quotient is never a half, so this is what
 * the floating-point form gives.
 */
function sourceOver(below: number, table: Int32Array, at: number): number {
  const colour = table[at];
  const alpha = colour >>> 24;
  const belowAlpha = below >>> 24;
  // Nothing but the start leaves a pixel at alpha 0, so an empty pixel is all zeros.
  if (alpha === 255 || belowAlpha === 0) return colour;
  if (alpha === 0) return below;
  if (belowAlpha !== 255) return overTranslucent(below, colour);
  const redAndKeep = table[at + 1];
  const greenAndBlue = table[at + 2];
  const keep = redAndKeep >>> 16;
  // round(n / 255) for 0 ≤ n ≤ 65025 is (n + 128 + ((n + 128) >> 8)) >> 8.
  const red = (redAndKeep & 0xffff) + (below & 0xff) * keep + 128;
  const green = (greenAndBlue & 0xffff) + ((below >>> 8) & 0xff) * keep + 128;
  const blue = (greenAndBlue >>> 16) + ((below >>> 16) & 0xff) * keep + 128;
  return pixelWord((red + (red >> 8)) >> 8, (green + (green >> 8)) >> 8, (blue + (blue >> 8)) >> 8, 255);
}

/**
 * One entry over the pixels from `from` up to `to`. An entry whose colours
 * all cover, or one painted over nothing (where every colour lands as it is),
 * only copies words.
 */
function paintEntry(
  out: Int32Array,
  pixels: Uint8Array,
  table: SlotTable,
  overNothing: boolean,
  from: number,
  to: number,
): void {
  const words = table.words;
  if (!table.translucent || overNothing) {
    for (let i = from; i < to; i++) {
      const colour = words[pixels[i] * slotWords];
      if (colour !== 0) out[i] = colour;
    }
    return;
  }
  for (let i = from; i < to; i++) {
    const slot = pixels[i];
    if (slot !== 0) out[i] = sourceOver(out[i], words, slot * slotWords);
  }
}

/**
 * Each pixel from `from` up to `to` on its own: find the topmost entry whose colour covers it (what
 * lies below never shows), then blend from there up, keeping the pixel in a
 * register, and store it once. `tables` holds slot tables one after another,
 * and `tableAt` where each entry's starts.
 */
function paintPixelByPixel(
  out: Int32Array,
  pixelsOf: readonly Uint8Array[],
  tables: Int32Array,
  tableAt: Int32Array,
  from: number,
  to: number,
): void {
  const count = pixelsOf.length;
  for (let i = from; i < to; i++) {
    let first = 0;
    for (let entry = count - 1; entry > 0; entry--) {
      if (tables[tableAt[entry] + pixelsOf[entry][i] * slotWords] >>> 24 === 255) {
        first = entry;
        break;
      }
    }
    let pixel = 0;
    for (let entry = first; entry < count; entry++) {
      const slot = pixelsOf[entry][i];
      if (slot !== 0) pixel = sourceOver(pixel, tables, tableAt[entry] + slot * slotWords);
    }
    out[i] = pixel;
  }
}

/** The entries that paint, each with the slot table of its opacity, ready for the kernels. */
interface PreparedEntries {
  pixelsOf: Uint8Array[];
  tables: SlotTable[];
  /** Per entry, the index of its table. */
  tableOf: number[];
}

function prepareEntries(
  entries: readonly PaintEntry[],
  size: number,
  colors: readonly number[],
  applyOpacity: boolean,
): PreparedEntries {
  // One table per opacity, shared by every entry at that opacity.
  const tables: SlotTable[] = [];
  const tableByOpacity = new Map<number, number>();
  const pixelsOf: Uint8Array[] = [];
  const tableOf: number[] = [];
  for (const entry of entries) {
    const opacity = applyOpacity ? entry.opacity : 1;
    if (!(opacity > 0)) continue;
    let table = tableByOpacity.get(opacity);
    if (table === undefined) {
      table = tables.push(slotTable(colors, opacity)) - 1;
      tableByOpacity.set(opacity, table);
    }
    if (!tables[table].paints) continue;
    // The kernels read every entry for the whole canvas: a short buffer gets zeros past its end.
    let pixels = entry.pixels;
    if (pixels.length < size) {
      pixels = new Uint8Array(size);
      pixels.set(entry.pixels);
    }
    pixelsOf.push(pixels);
    tableOf.push(table);
  }
  return { pixelsOf, tables, tableOf };
}

/**
 * Blends the prepared entries into the pixels from each span's start up to
 * its end (spans as pairs in one list), leaving the rest of `out` alone.
 */
function paintSpans(out: Int32Array, prepared: PreparedEntries, spans: readonly number[]): void {
  const { pixelsOf, tables, tableOf } = prepared;
  if (pixelsOf.length >= pixelByPixelFrom) {
    const allTables = new Int32Array(tables.length * tableWords);
    tables.forEach((table, index) => allTables.set(table.words, index * tableWords));
    const tableAt = Int32Array.from(tableOf, (table) => table * tableWords);
    for (let s = 0; s < spans.length; s += 2) paintPixelByPixel(out, pixelsOf, allTables, tableAt, spans[s], spans[s + 1]);
  } else {
    for (let s = 0; s < spans.length; s += 2) {
      const from = spans[s];
      const to = spans[s + 1];
      // Entry by entry starts from nothing: the first one lands over empty pixels.
      out.fill(0, from, to);
      pixelsOf.forEach((pixels, entry) => paintEntry(out, pixels, tables[tableOf[entry]], entry === 0, from, to));
    }
  }
  if (!littleEndian) {
    for (let s = 0; s < spans.length; s += 2) {
      for (let i = spans[s]; i < spans[s + 1]; i++) {
        const word = out[i];
        out[i] = ((word & 0xff) << 24) | ((word & 0xff00) << 8) | ((word >>> 8) & 0xff00) | (word >>> 24);
      }
    }
  }
}

/**
 * The entries' palette colours blended bottom to top into straight 8-bit
 * RGBA over nothing, each entry at its opacity when asked to apply it (an
 * entry at opacity 0 or below paints nothing then). A slot beyond the palette
 * paints nothing, and so does a pixel past the end of a short buffer.
 */
export function blendEntries(
  entries: readonly PaintEntry[],
  size: number,
  colors: readonly number[],
  applyOpacity: boolean,
): Uint8Array {
  const out = new Int32Array(size);
  paintSpans(out, prepareEntries(entries, size, colors, applyOpacity), [0, size]);
  return new Uint8Array(out.buffer);
}

/**
 * What `blendEntries` gives, worked out only inside the rectangle (already
 * on the canvas) of a canvas `width` pixels wide and written into `target`,
 * an RGBA picture of that canvas whose other pixels are left as they are:
 * a change confined to the rectangle costs the rectangle, not the canvas.
 */
export function blendEntriesInRect(
  entries: readonly PaintEntry[],
  width: number,
  colors: readonly number[],
  applyOpacity: boolean,
  rect: Rect,
  target: Uint8Array,
): void {
  if (target.byteOffset % 4 !== 0) throw new Error('an RGBA picture must start on a whole pixel');
  const out = new Int32Array(target.buffer, target.byteOffset, target.length >> 2);
  const spans: number[] = [];
  for (let y = rect.y; y < rect.y + rect.h; y++) spans.push(y * width + rect.x, y * width + rect.x + rect.w);
  paintSpans(out, prepareEntries(entries, out.length, colors, applyOpacity), spans);
}
