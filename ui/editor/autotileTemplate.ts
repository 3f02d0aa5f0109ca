import { createDocument } from '../core/document/createDocument';
import type { Document } from '../core/document/document';
import { newId } from '../core/document/recordId';

/**
 * An empty document of two tiles by three for an autotile's base block: its base size is the
 * tile, and a slice named "autotile" that is not exported marks the block.
 */
export function createAutotileTemplate(tile: number): Document {
  const document = createDocument(2 * tile, 3 * tile);
  document.meta = { baseSize: tile };
  document.slices = [{ id: newId('slice'), name: 'autotile', x: 0, y: 0, w: 2 * tile, h: 3 * tile, export: false }];
  return document;
}
