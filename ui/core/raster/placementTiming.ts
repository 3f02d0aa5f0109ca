import type { Placement } from '../document/clip';
import type { Document, Frame } from '../document/document';
import type { Layer } from '../document/layer';
import { pathOffsetAt, pathProgress, samplePath } from './motionPath';

/** What a placement shows at one document frame. */
export interface PlacementFrame {
  /** The part frame shown. */
  frame: number;
  /** The document frame's index within the placement's span; 0 at its first frame. */
  i: number;
  /** The span's length − 1. */
  k: number;
}

type PlacementTiming = Pick<Placement, 'fromFrameId' | 'toFrameId' | 'phase' | 'repeat'>;

/**
 * The part frame a placement shows at the document frame, for a part of n
 * frames; null outside the span. The part plays from its `phase` frame and
 * loops, or plays `repeat` times and then holds its last frame.
 */
export function placementFrame(
  placement: PlacementTiming,
  frames: readonly Pick<Frame, 'id'>[],
  frameId: string,
  n: number,
): PlacementFrame | null {
  if (n <= 0) return null;
  const from = frames.findIndex((frame) => frame.id === placement.fromFrameId);
  const to = frames.findIndex((frame) => frame.id === placement.toFrameId);
  const at = frames.findIndex((frame) => frame.id === frameId);
  if (from < 0 || to < 0 || at < 0) return null;
  const low = Math.min(from, to);
  const high = Math.max(from, to);
  if (at < low || at > high) return null;
  const i = at - low;
  const { repeat } = placement;
  const plays = typeof repeat === 'number' && Number.isInteger(repeat) && repeat >= 1 ? repeat : null;
  const position = plays === null ? i : Math.min(i, plays * n - 1);
  const phase = Number.isInteger(placement.phase) ? placement.phase : 0;
  return { frame: (((position + phase) % n) + n) % n, i, k: high - low };
}

/**
 * How far along its path a placement has moved at step i of k, relative to
 * the path's first point; {0, 0} without a path or on a one-frame span.
 */
export function placementPathOffset(
  placement: Pick<Placement, 'path' | 'easing'>,
  i: number,
  k: number,
): { dx: number; dy: number } {
  const { path } = placement;
  if (!path || k === 0) return { dx: 0, dy: 0 };
  return pathOffsetAt(samplePath(path), pathProgress(i, k, path.closed, placement.easing));
}

/**
 * The document frames, in frame order, whose duration differs from that of
 * the part frame the layer's placement shows there, with the duration wanted;
 * empty for a layer that places nothing or a part that is gone.
 */
export function placementDurationMismatches(
  document: Pick<Document, 'frames' | 'clips'>,
  layer: Pick<Layer, 'kind' | 'placement'>,
): { frameId: string; want: number }[] {
  const { placement } = layer;
  if (layer.kind !== 'clip' || !placement) return [];
  const part = document.clips.find((clip) => clip.id === placement.clipId);
  if (!part) return [];
  const mismatches: { frameId: string; want: number }[] = [];
  for (const frame of document.frames) {
    const shown = placementFrame(placement, document.frames, frame.id, part.frames.length);
    if (!shown) continue;
    const want = part.frames[shown.frame].durationMs;
    if (frame.durationMs !== want) mismatches.push({ frameId: frame.id, want });
  }
  return mismatches;
}
