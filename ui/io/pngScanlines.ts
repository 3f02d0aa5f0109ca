/*
 * A PNG's inflated image data made straight 8-bit RGBA: the row filters undone in place, then each
 * row's samples read at their bit depth and colour type. A large picture's rows go through here
 * once each, so every colour type and depth has its own loop, with nothing made per pixel.
 */

import { paethPredictor } from './pngRowFilters';

/** What the image header and the ancillary chunks say of the samples. */
export interface PngLayout {
  width: number;
  height: number;
  depth: number;
  colorType: number;
  /** Samples per pixel. */
  channels: number;
  palette: Uint8Array | null;
  transparency: Uint8Array | null;
}

/** One (sub-)image of the data: where its pixels land in the picture, and its size. */
export interface PngPass {
  x0: number;
  y0: number;
  dx: number;
  dy: number;
  columns: number;
  rows: number;
}

export class PngError extends Error {}

/** Undoes the filter of the row at `line` (after its filter byte), given the row before it at `previous` (-1 for none). */
function unfilterRow(data: Uint8Array, filter: number, line: number, previous: number, rowBytes: number, pixelBytes: number): void {
  const end = line + rowBytes;
  const left = Math.min(pixelBytes, rowBytes);
  switch (filter) {
    case 0:
      return;
    case 1:
      for (let i = line + pixelBytes; i < end; i++) data[i] = (data[i] + data[i - pixelBytes]) & 255;
      return;
    case 2:
      if (previous < 0) return;
      for (let i = line, up = previous; i < end; i++, up++) data[i] = (data[i] + data[up]) & 255;
      return;
    case 3:
      if (previous < 0) {
        for (let i = line + pixelBytes; i < end; i++) data[i] = (data[i] + (data[i - pixelBytes] >> 1)) & 255;
        return;
      }
      for (let i = 0; i < left; i++) data[line + i] = (data[line + i] + (data[previous + i] >> 1)) & 255;
      for (let i = left; i < rowBytes; i++) {
        data[line + i] = (data[line + i] + ((data[line + i - pixelBytes] + data[previous + i]) >> 1)) & 255;
      }
      return;
    case 4:
      if (previous < 0) {
        // With no row above, the predictor is the byte to the left.
        for (let i = line + pixelBytes; i < end; i++) data[i] = (data[i] + data[i - pixelBytes]) & 255;
        return;
      }
      for (let i = 0; i < left; i++) data[line + i] = (data[line + i] + data[previous + i]) & 255;
      for (let i = left; i < rowBytes; i++) {
        const a = data[line + i - pixelBytes];
        const b = data[previous + i];
        const c = data[previous + i - pixelBytes];
        data[line + i] = (data[line + i] + paethPredictor(a, b, c)) & 255;
      }
      return;
    default:
      throw new PngError(`PNG row filter ${filter} is unknown`);
  }
}

/** Undoes the row filters of one (sub-)image in place, starting at `start`; where its data ends. */
export function unfilter(data: Uint8Array, start: number, rowBytes: number, rows: number, pixelBytes: number): number {
  let at = start;
  for (let row = 0; row < rows; row++) {
    if (at + 1 + rowBytes > data.length) throw new PngError('PNG image data is truncated');
    unfilterRow(data, data[at], at + 1, row === 0 ? -1 : at - rowBytes, rowBytes, pixelBytes);
    at += 1 + rowBytes;
  }
  return at;
}

/** Sample `index` (counted along the row) of the row at `line`, as stored: 1, 2, 4, 8 or 16 bits. */
function sampleAt(data: Uint8Array, line: number, index: number, depth: number): number {
  if (depth === 8) return data[line + index];
  if (depth === 16) return (data[line + index * 2] << 8) | data[line + index * 2 + 1];
  const bit = index * depth;
  return (data[line + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
}

/**
 * Each stored sample value's 8-bit byte: the high byte of 16-bit samples (as libpng's stripping
 * and the browsers read them), low depths scaled to 0..255; palette indices stay as they are.
 */
function byteTable(depth: number, colorType: number): Uint8Array {
  const values = 1 << depth;
  if (depth === 16) return Uint8Array.from({ length: values }, (_, sample) => sample >> 8);
  if (depth === 8 || colorType === 3) return Uint8Array.from({ length: values }, (_, sample) => sample);
  return Uint8Array.from({ length: values }, (_, sample) => Math.round((sample * 255) / (values - 1)));
}

/** The transparent key sample of `channel` from a grey or RGB picture's tRNS chunk; -1 for none. */
function keySample(transparency: Uint8Array | null, channel: number): number {
  return transparency && transparency.length >= 2 * (channel + 1) ? (transparency[2 * channel] << 8) | transparency[2 * channel + 1] : -1;
}

/** A palette picture's colours as RGBA for every possible index: one past the palette reads opaque black, as most readers show it. */
function paletteColors(layout: PngLayout): Uint8Array {
  const { palette, transparency } = layout;
  const colors = new Uint8Array(256 * 4);
  for (let index = 0; index < 256; index++) {
    if (palette && index * 3 + 2 < palette.length) colors.set(palette.subarray(index * 3, index * 3 + 3), index * 4);
    colors[index * 4 + 3] = transparency && index < transparency.length ? transparency[index] : 255;
  }
  return colors;
}

const noPalette = new Uint8Array(0);

/**
 * Writes the pixels of one unfiltered (sub-)image, its first row's data at `start`, into the
 * picture's RGBA.
 */
export function writePassPixels(rgba: Uint8Array, data: Uint8Array, start: number, rowBytes: number, pass: PngPass, layout: PngLayout): void {
  const { x0, y0, dx, dy, columns, rows } = pass;
  const { width, depth, colorType, channels } = layout;
  const toByte = byteTable(depth, colorType);
  const colors = colorType === 3 ? paletteColors(layout) : noPalette;
  const keyR = keySample(layout.transparency, 0);
  const keyG = keySample(layout.transparency, 1);
  const keyB = keySample(layout.transparency, 2);
  const straight = colorType === 6 && depth === 8 && dx === 1;
  for (let row = 0; row < rows; row++) {
    const line = start + row * (rowBytes + 1) + 1;
    const first = ((y0 + row * dy) * width + x0) * 4;
    if (straight) {
      rgba.set(data.subarray(line, line + columns * 4), first);
      continue;
    }
    for (let column = 0, out = first, sample = 0; column < columns; column++, out += dx * 4, sample += channels) {
      switch (colorType) {
        case 3: {
          const color = sampleAt(data, line, sample, depth) * 4;
          rgba[out] = colors[color];
          rgba[out + 1] = colors[color + 1];
          rgba[out + 2] = colors[color + 2];
          rgba[out + 3] = colors[color + 3];
          break;
        }
        case 0: {
          const grey = sampleAt(data, line, sample, depth);
          rgba[out] = rgba[out + 1] = rgba[out + 2] = toByte[grey];
          rgba[out + 3] = grey === keyR ? 0 : 255;
          break;
        }
        case 2: {
          const r = sampleAt(data, line, sample, depth);
          const g = sampleAt(data, line, sample + 1, depth);
          const b = sampleAt(data, line, sample + 2, depth);
          rgba[out] = toByte[r];
          rgba[out + 1] = toByte[g];
          rgba[out + 2] = toByte[b];
          rgba[out + 3] = r === keyR && g === keyG && b === keyB ? 0 : 255;
          break;
        }
        case 4:
          rgba[out] = rgba[out + 1] = rgba[out + 2] = toByte[sampleAt(data, line, sample, depth)];
          rgba[out + 3] = toByte[sampleAt(data, line, sample + 1, depth)];
          break;
        default:
          for (let channel = 0; channel < 4; channel++) rgba[out + channel] = toByte[sampleAt(data, line, sample + channel, depth)];
      }
    }
  }
}
