import { clipPlacementGraph, type ClipGraphHolder } from './clipGraph';

/** One row of the parts list: a part and how deep it sits below the parts that place it. */
export interface ClipTreeRow {
  id: string;
  depth: number;
}

/**
 * The rows of the parts list: the parts that no part places, each followed
 * by the parts it places, depth-first; then the parts reachable only through
 * a cycle. Each part is listed once, under the first parent that reaches it.
 */
export function clipTreeRows(holder: ClipGraphHolder): ClipTreeRow[] {
  const graph = clipPlacementGraph(holder);
  const placed = new Set([...graph.values()].flat());
  const visited = new Set<string>();
  const rows: ClipTreeRow[] = [];
  const visitFrom = (rootId: string): void => {
    const stack: ClipTreeRow[] = [{ id: rootId, depth: 0 }];
    while (stack.length > 0) {
      const row = stack.pop()!;
      if (visited.has(row.id)) continue;
      visited.add(row.id);
      rows.push(row);
      const children = graph.get(row.id) ?? [];
      for (let i = children.length - 1; i >= 0; i--) {
        if (!visited.has(children[i])) stack.push({ id: children[i], depth: row.depth + 1 });
      }
    }
  };
  for (const clip of holder.clips) if (!placed.has(clip.id)) visitFrom(clip.id);
  for (const clip of holder.clips) visitFrom(clip.id);
  return rows;
}
