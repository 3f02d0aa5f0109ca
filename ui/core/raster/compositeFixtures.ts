import { celKey } from '../document/cel';
import { packRgba, type Color } from '../document/color';
import type { Document } from '../document/document';
import { cel, fixtureDocument } from '../document/documentFixtures';
import type { Layer } from '../document/layer';
import { flattenFrameIndices } from './flattenFrameIndices';
import { picture, rowsOf } from './pictureFixtures';

/** Documents for compositing tests, drawn as rows of digits (see pictureFixtures). */

/** Slot n holds a red of 7·n, so every digit of a picture has a colour of its own. */
export const digitPalette: Color[] = [0, ...Array.from({ length: 35 }, (_, i) => packRgba((i + 1) * 7, 0, 0))];

/**
 * A document the size of the first picture, with each layer's cel at frame
 * "f1" drawn from its rows.
 */
export function paintedDocument(
  layers: Layer[],
  celRows: readonly (readonly [string, readonly string[]])[],
  fields: Partial<Document> = {},
): Document {
  const { width, height } = picture([...(celRows[0]?.[1] ?? ['.'])]);
  const cels = new Map(
    celRows.map(([layerId, rows]) => [celKey(layerId, 'f1'), cel(layerId, 'f1', picture([...rows]).pixels)]),
  );
  return fixtureDocument({ width, height, layers, cels, palette: { colors: digitPalette.slice() }, ...fields });
}

/** The frame flattened to indices, as rows of digits. */
export function flattenedRows(document: Document, frameId = 'f1', layerIds?: ReadonlySet<string>): string[] {
  return rowsOf(flattenFrameIndices(document, frameId, layerIds), document.width);
}
