import { parseHexColor, type HexColor } from '../core/document/color';
import { createDocument } from '../core/document/createDocument';
import { History } from '../core/document/history';
import { findOrAddColor } from '../core/document/paletteColorLookup';

/** A new document of the given size whose palette starts with the given colours, in a history of its own. */
export function newDocumentHistory(width: number, height: number, colors: readonly HexColor[] = []): History {
  const document = createDocument(width, height);
  for (const color of colors) findOrAddColor(document.palette, parseHexColor(color));
  return new History(document);
}
