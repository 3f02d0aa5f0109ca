import { blankPixels } from '../document/cel';
import { formatHexColor, packRgba, parseHexColor, type HexColor } from '../document/color';
import type { Document } from '../document/document';
import type { Layer } from '../document/layer';
import type { Palette } from '../document/palette';
import { findOrAddColor, nearestColorIndex } from '../document/paletteColorLookup';
import { layerPixels } from './layerPixels';

/**
 * The layer's cel at the frame as rows of colour texts, top to bottom,
 * "transparent" for slot 0; a blank canvas when the layer has no cel there.
 */
export function layerHexRows(
  document: Pick<Document, 'width' | 'height' | 'cels' | 'palette'>,
  layer: Pick<Layer, 'id'>,
  frameId: string,
): HexColor[][] {
  const { width, height } = document;
  const pixels = layerPixels(document, layer, frameId) ?? blankPixels(width, height);
  const texts = new Map<number, HexColor>();
  const textOf = (slot: number): HexColor => {
    let text = texts.get(slot);
    if (text === undefined) {
      text = slot === 0 ? 'transparent' : formatHexColor(document.palette.colors[slot] ?? 0);
      texts.set(slot, text);
    }
    return text;
  };
  const rows: HexColor[][] = [];
  for (let y = 0; y < height; y++) {
    const row: HexColor[] = [];
    for (let x = 0; x < width; x++) row.push(textOf(pixels[y * width + x]));
    rows.push(row);
  }
  return rows;
}

/**
 * Index pixels from rows of colour texts: a missing row or cell, an entry
 * that is not text, an empty text or "transparent" gives slot 0; every other
 * colour takes its slot, appended to the palette (in place) when it is new.
 * When the palette is full the nearest colour's slot stands in, so no pixel
 * is lost.
 */
export function pixelsFromHexRows(
  palette: Palette,
  rows: readonly (readonly unknown[] | null | undefined)[],
  width: number,
  height: number,
): Uint8Array {
  const pixels = new Uint8Array(width * height);
  for (let y = 0; y < height; y++) {
    const row = rows[y];
    if (!row) continue;
    for (let x = 0; x < width; x++) {
      const text = row[x];
      if (typeof text !== 'string' || text === '' || text === 'transparent') continue;
      const color = parseHexColor(text);
      const slot = findOrAddColor(palette, color);
      pixels[y * width + x] = slot >= 0 ? slot : nearestColorIndex(palette, color);
    }
  }
  return pixels;
}

/** The colour text of one pixel of an RGBA buffer; "transparent" when its alpha is 0. */
export function rgbaHexAt(rgba: Uint8Array, pixelIndex: number): HexColor {
  const at = pixelIndex * 4;
  return formatHexColor(packRgba(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]));
}
