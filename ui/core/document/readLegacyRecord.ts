import { celKey } from './cel';
import { defaultFrameDurationMs } from './createDocument';
import type { CelMap, Document } from './document';
import { isFileObject, textOr, type FileFields } from './fileValueChecks';
import type { Layer } from './layer';
import { emptyPalette } from './palette';
import type { ReadMemory } from './readMemory';
import { newId } from './recordId';
import { refuseDocument } from './unreadableDocument';
import { pixelsFromHexRows } from '../raster/hexPixelTexts';

/** A legacy layer: its pixels are rows of colour texts, top to bottom. */
interface LegacyLayer {
  name: string;
  visible: boolean;
  rows: unknown[];
}

/** The stored layers, or the one layer of a record that keeps its rows at the top level. */
function legacyLayers(fields: FileFields): LegacyLayer[] {
  const stored = fields.layers;
  if (!Array.isArray(stored) || stored.length === 0) {
    const rows = fields.pixels ?? [];
    if (!Array.isArray(rows)) refuseDocument('pixels is not a list of rows');
    return [{ name: 'Layer 1', visible: true, rows }];
  }
  return stored.map((entry) => {
    if (!isFileObject(entry)) refuseDocument('an entry of layers is not an object');
    if (!Array.isArray(entry.pixels)) refuseDocument('a layer has no pixel rows');
    return { name: textOr(entry.name, ''), visible: Boolean(entry.visible), rows: entry.pixels };
  });
}

/** The rows as lists of entries; a row that is not a list reads as empty. */
function hexRows(rows: unknown[]): (unknown[] | null)[] {
  return rows.map((row) => (Array.isArray(row) ? row : null));
}

/** How many of a layer's pixels its rows spell out: what the file holds of its canvas-sized buffer. */
function spelledPixels(rows: readonly (unknown[] | null)[], width: number, height: number): number {
  let count = 0;
  for (let y = 0; y < Math.min(height, rows.length); y++) count += Math.min(width, rows[y]?.length ?? 0);
  return count;
}

/**
 * A document from a record of version 1 or 2, or of no version: one frame,
 * one cel per layer, and a palette built from the colours the rows use, in
 * order of first appearance. Once the palette is full a further colour takes
 * the nearest slot, so no pixel is lost.
 */
export function readLegacyRecord(fields: FileFields, width: number, height: number, memory: ReadMemory): Document {
  const palette = emptyPalette();
  const frameId = newId('frame');
  const layers: Layer[] = [];
  const cels: CelMap = new Map();
  const stored = legacyLayers(fields).map((layer) => ({ ...layer, rows: hexRows(layer.rows) }));
  for (const { rows } of stored) memory.claim(width * height, spelledPixels(rows, width, height));
  for (const { name, visible, rows } of stored) {
    const layerId = newId('layer');
    layers.push({ id: layerId, name, visible, opacity: 1 });
    const pixels = pixelsFromHexRows(palette, rows, width, height);
    cels.set(celKey(layerId, frameId), { layerId, frameId, imageId: newId('image'), pixels });
  }
  return {
    width,
    height,
    palette,
    layers,
    frames: [{ id: frameId, durationMs: defaultFrameDurationMs }],
    cels,
    deformers: [],
    tweens: [],
    tags: [],
    ramps: [],
    slices: [],
    selections: [],
    terrains: [],
    clips: [],
    meta: {},
  };
}
