import type { Document } from '../document/document';
import { flattenEntries } from './flattenEntries';
import { framePaintEntries } from './framePaintEntries';

/**
 * The frame as palette indices: the topmost non-zero index per pixel after
 * parts, clipping and outlines, without any opacity; with a set of layer ids
 * only those layers are painted. Written into `into` when given (a buffer of
 * the canvas's size that a long export uses for every frame).
 */
export function flattenFrameIndices(
  document: Document,
  frameId: string,
  layerIds?: ReadonlySet<string> | null,
  into?: Uint8Array,
): Uint8Array {
  return flattenEntries(framePaintEntries(document, frameId, null, layerIds), document.width * document.height, into);
}
