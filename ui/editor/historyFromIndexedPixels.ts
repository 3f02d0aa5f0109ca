import { celKey, createCel } from '../core/document/cel';
import { createDocument } from '../core/document/createDocument';
import { History } from '../core/document/history';
import { clonePalette, type Palette } from '../core/document/palette';

/** A one-layer, one-frame document of palette slots over a copy of the palette they index. */
export function historyFromIndexedPixels(indices: Uint8Array, width: number, height: number, palette: Palette): History {
  const document = createDocument(width, height);
  document.palette = clonePalette(palette);
  const layerId = document.layers[0].id;
  const frameId = document.frames[0].id;
  document.cels.set(celKey(layerId, frameId), createCel(layerId, frameId, indices.slice()));
  return new History(document);
}
