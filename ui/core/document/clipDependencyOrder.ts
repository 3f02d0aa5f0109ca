import { clipPlacementGraph, placedClipIds, type ClipGraphHolder } from './clipGraph';

export interface ClipDependencyOrder {
  /** Every part after every part it places. */
  order: string[];
  /** In `clips` order: the parts on a cycle and the parts that place them. */
  cyclic: string[];
}

/** The parts ordered so that each comes after the parts it places, with what a cycle holds back. */
export function clipDependencyOrder(holder: ClipGraphHolder): ClipDependencyOrder {
  const graph = clipPlacementGraph(holder);
  const pending = new Map<string, number>();
  const placers = new Map<string, string[]>();
  for (const [id, children] of graph) {
    pending.set(id, children.length);
    for (const child of children) {
      const list = placers.get(child);
      if (list) list.push(id);
      else placers.set(child, [id]);
    }
  }
  const queue = [...graph.keys()].filter((id) => pending.get(id) === 0);
  const order: string[] = [];
  for (let head = 0; head < queue.length; head++) {
    const id = queue[head];
    order.push(id);
    for (const placer of placers.get(id) ?? []) {
      const left = pending.get(placer)! - 1;
      pending.set(placer, left);
      if (left === 0) queue.push(placer);
    }
  }
  const ordered = new Set(order);
  const cyclic = holder.clips.map((clip) => clip.id).filter((id) => !ordered.has(id));
  return { order, cyclic };
}

/**
 * The deepest nesting of parts below the root: 1 for a part that places
 * nothing, one more for each level; a part on a cycle counts 0.
 */
export function clipDepth(holder: ClipGraphHolder): number {
  const graph = clipPlacementGraph(holder);
  const depths = new Map<string, number>();
  for (const id of clipDependencyOrder(holder).order) {
    const children = graph.get(id) ?? [];
    depths.set(id, 1 + deepest(children, depths));
  }
  return deepest(placedClipIds(holder.layers), depths);
}

/** The largest known depth among the parts, 0 for none (or only parts on a cycle). */
function deepest(ids: readonly string[], depths: ReadonlyMap<string, number>): number {
  let result = 0;
  for (const id of ids) result = Math.max(result, depths.get(id) ?? 0);
  return result;
}
