import type { Clip } from '../document/clip';
import type { ClipFrameKey } from '../document/clipFrameEvaluation';
import type { Document } from '../document/document';
import type { Layer } from '../document/layer';
import { placementFrame, placementPathOffset } from './placementTiming';

/** A part layer whose placement shows a part frame at the frame being rendered. */
export interface ActivePlacement {
  layerId: string;
  key: ClipFrameKey;
  /** The part's size. */
  clipW: number;
  clipH: number;
  /** Where the part's top-left corner lands, its motion path included. */
  dx: number;
  dy: number;
}

/** Which part layers take part in a render. */
export type PlacementFilter = (layer: Layer) => boolean;

/**
 * In layer-list order, every part layer that passes the filter, whose part
 * exists and whose placement shows a part frame at this frame.
 */
export function activePlacements(document: Document, frameId: string, filter: PlacementFilter): ActivePlacement[] {
  const active: ActivePlacement[] = [];
  // The first part of each id, as a search of the list would find it.
  const clipsById = new Map<string, Clip>();
  for (const clip of document.clips) if (!clipsById.has(clip.id)) clipsById.set(clip.id, clip);
  for (const layer of document.layers) {
    const { placement } = layer;
    if (layer.kind !== 'clip' || !placement || !filter(layer)) continue;
    const clip = clipsById.get(placement.clipId);
    if (!clip) continue;
    const shown = placementFrame(placement, document.frames, frameId, clip.frames.length);
    if (!shown) continue;
    const offset = placementPathOffset(placement, shown.i, shown.k);
    active.push({
      layerId: layer.id,
      key: { clipId: clip.id, frame: shown.frame },
      clipW: clip.width,
      clipH: clip.height,
      dx: placement.x + offset.dx,
      dy: placement.y + offset.dy,
    });
  }
  return active;
}
