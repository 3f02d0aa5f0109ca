import type { Document } from './document';
import type { Layer } from './layer';

/**
 * The placement layers that lead from the given layers down to a placement
 * of the part, outermost first; null when none does. Breadth-first, the top
 * layer of each list first, and every part is searched once, so placements
 * that form a cycle cannot make it loop.
 */
export function findPlacementChain(root: Pick<Document, 'clips'>, layers: readonly Layer[], clipId: string): string[] | null {
  const queue: { layers: readonly Layer[]; chain: string[] }[] = [{ layers, chain: [] }];
  const visited = new Set<string>();
  for (let head = 0; head < queue.length; head++) {
    const entry = queue[head];
    for (let index = entry.layers.length - 1; index >= 0; index--) {
      const layer = entry.layers[index];
      const placed = layer.kind === 'clip' ? layer.placement?.clipId : undefined;
      if (placed === undefined) continue;
      if (placed === clipId) return [...entry.chain, layer.id];
      if (visited.has(placed)) continue;
      visited.add(placed);
      const part = root.clips.find((clip) => clip.id === placed);
      if (part) queue.push({ layers: part.layers, chain: [...entry.chain, layer.id] });
    }
  }
  return null;
}
