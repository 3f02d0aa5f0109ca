import { ensureCel } from './cel';
import type { Document } from './document';
import { emptyPalette } from './palette';
import { newId } from './recordId';

/** The duration of a new frame, and of the frame a file without frames gets. */
export const defaultFrameDurationMs = 100;

/** A new document: one visible layer and one frame with an empty cel, and a palette of the transparent slot. */
export function createDocument(width: number, height: number): Document {
  const layerId = newId('layer');
  const frameId = newId('frame');
  const document: Document = {
    width,
    height,
    palette: emptyPalette(),
    layers: [{ id: layerId, name: 'Layer 1', visible: true, opacity: 1 }],
    frames: [{ id: frameId, durationMs: defaultFrameDurationMs }],
    cels: new Map(),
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
  ensureCel(document, layerId, frameId);
  return document;
}
