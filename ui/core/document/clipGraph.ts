import type { Document } from './document';
import type { Layer } from './layer';

/** A document (or a part's view): root layers that place parts, and the parts. */
export type ClipGraphHolder = Pick<Document, 'layers' | 'clips'>;

/** Each part id, in `clips` order, to the existing parts its own layers place. */
export type ClipPlacementGraph = Map<string, string[]>;

/** The part ids that the list's part layers place, each once, in first-seen order. */
export function placedClipIds(layers: readonly Layer[]): string[] {
  const ids = new Set<string>();
  for (const layer of layers) {
    if (layer.kind === 'clip' && layer.placement) ids.add(layer.placement.clipId);
  }
  return [...ids];
}

export function clipPlacementGraph(holder: ClipGraphHolder): ClipPlacementGraph {
  const existing = new Set(holder.clips.map((clip) => clip.id));
  const graph: ClipPlacementGraph = new Map();
  for (const clip of holder.clips) {
    if (graph.has(clip.id)) continue;
    graph.set(clip.id, placedClipIds(clip.layers).filter((id) => existing.has(id)));
  }
  return graph;
}

/**
 * Every part that the list places, directly or through the parts it places:
 * depth-first, in placement order, each part once, a cycle ending the walk.
 */
export function reachableClipIds(holder: ClipGraphHolder, layers: readonly Layer[]): string[] {
  const graph = clipPlacementGraph(holder);
  const visited = new Set<string>();
  const result: string[] = [];
  // Reversed, so that the first placed part is taken first.
  const stack = placedClipIds(layers)
    .filter((id) => graph.has(id))
    .reverse();
  while (stack.length > 0) {
    const id = stack.pop()!;
    if (visited.has(id)) continue;
    visited.add(id);
    result.push(id);
    const children = graph.get(id)!;
    for (let i = children.length - 1; i >= 0; i--) {
      if (!visited.has(children[i])) stack.push(children[i]);
    }
  }
  return result;
}

/**
 * Whether placing the part inside the container (null: the root) would make
 * a part contain itself.
 */
export function createsClipCycle(holder: ClipGraphHolder, containerId: string | null, clipId: string): boolean {
  if (containerId === null) return false;
  if (containerId === clipId) return true;
  const clip = holder.clips.find((candidate) => candidate.id === clipId);
  if (!clip) return false;
  return reachableClipIds(holder, clip.layers).includes(containerId);
}

/** The parts, in `clips` order, that nothing reachable from the root places any more. */
export function unreferencedClipIds(holder: ClipGraphHolder): string[] {
  const reached = new Set(reachableClipIds(holder, holder.layers));
  return holder.clips.filter((clip) => !reached.has(clip.id)).map((clip) => clip.id);
}

/** Every part id to the number of part layers, in the root and in every part, that place it. */
export function clipUseCounts(holder: ClipGraphHolder): Map<string, number> {
  const counts = new Map<string, number>(holder.clips.map((clip) => [clip.id, 0]));
  const countPlacements = (layers: readonly Layer[]): void => {
    for (const layer of layers) {
      if (layer.kind !== 'clip' || !layer.placement) continue;
      const count = counts.get(layer.placement.clipId);
      if (count !== undefined) counts.set(layer.placement.clipId, count + 1);
    }
  };
  countPlacements(holder.layers);
  for (const clip of holder.clips) countPlacements(clip.layers);
  return counts;
}
