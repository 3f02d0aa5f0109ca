import type { Document } from '../document/document';

/**
 * A part seen as a document, so that rendering and editing work inside it as
 * they do on the root. Its size, layers, frames and cels are the part's own
 * objects, not copies, so a change made in place through the view is a
 * change of the part; palette, deformers, ramps and parts are the root's.
 * A part has no side records, no tile mode and no symmetry. Built on every
 * use and never stored.
 */
export type ClipView = Document;

/** The view of the part with that id, or null when no part has it. */
export function createClipView(document: Document, clipId: string): ClipView | null {
  const clip = document.clips.find((candidate) => candidate.id === clipId);
  if (!clip) return null;
  return {
    width: clip.width,
    height: clip.height,
    palette: document.palette,
    layers: clip.layers,
    frames: clip.frames,
    cels: clip.cels,
    deformers: document.deformers,
    tweens: [],
    tags: [],
    ramps: document.ramps,
    slices: [],
    selections: [],
    terrains: [],
    clips: document.clips,
    meta: {},
  };
}
