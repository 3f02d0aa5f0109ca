import type { Document } from '../document/document';
import { flattenEntries } from './flattenEntries';
import { framePaintEntries } from './framePaintEntries';

/**
 * The frame as palette indices: the topmost non-zero index per pixel after
 * parts, clipping and outlines, without any opacity; with a set of layer ids
 * only those layers are painted.
 */
export function flattenFrameIndices(
  document: Document,
  frameId: string,
  layerIds?: ReadonlySet<string> | null,
): Uint8Array {
  return flattenEntries(framePaintEntries(document, frameId, null, layerIds), document.width * document.height);
}
