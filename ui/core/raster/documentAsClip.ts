import type { Clip } from '../document/clip';
import { reachableClipIds } from '../document/clipGraph';
import { clonePlacement } from '../document/cloneDocument';
import type { Document } from '../document/document';
import type { Layer } from '../document/layer';
import { newId } from '../document/recordId';

/** A whole document turned into a part, with copies of the parts it places under new ids. */
export interface DocumentAsClip {
  clip: Clip;
  /** The parts it places at any depth, in the document's `clips` order. */
  dependencies: Clip[];
}

/** Copies of the layers that place a part, pointed at the renamed parts; the other layers as they are. */
function repointPlacements(layers: readonly Layer[], renamed: ReadonlyMap<string, string>): Layer[] {
  return layers.map((layer) => {
    if (!layer.placement) return layer;
    const placement = clonePlacement(layer.placement);
    placement.clipId = renamed.get(placement.clipId) ?? placement.clipId;
    return { ...layer, placement };
  });
}

/**
 * The document as a new part of that name (importing a document as a part).
 * Every part it reaches gets a fresh id, so the copies never collide with the
 * parts of the document they are brought into. Frames and cels are shared,
 * not copied.
 */
export function documentAsClip(document: Document, name: string): DocumentAsClip {
  const renamed = new Map(reachableClipIds(document, document.layers).map((id) => [id, newId('clip')]));
  const dependencies = document.clips
    .filter((clip) => renamed.has(clip.id))
    .map((clip) => ({ ...clip, id: renamed.get(clip.id)!, layers: repointPlacements(clip.layers, renamed) }));
  const clip: Clip = {
    id: newId('clip'),
    name,
    width: document.width,
    height: document.height,
    frames: document.frames,
    layers: repointPlacements(document.layers, renamed),
    cels: document.cels,
  };
  return { clip, dependencies };
}
