import { createCel, celKey } from '../core/document/cel';
import { createDocument } from '../core/document/createDocument';
import { History } from '../core/document/history';
import { pixelsFromHexRows } from '../core/raster/hexPixelTexts';

/** A one-layer, one-frame document of a picture given as colour rows, its colours added to the palette as met. */
export function historyFromHexRows(rows: readonly (readonly string[])[], width: number, height: number): History {
  const document = createDocument(width, height);
  const pixels = pixelsFromHexRows(document.palette, rows, width, height);
  const layerId = document.layers[0].id;
  const frameId = document.frames[0].id;
  document.cels.set(celKey(layerId, frameId), createCel(layerId, frameId, pixels));
  return new History(document);
}
