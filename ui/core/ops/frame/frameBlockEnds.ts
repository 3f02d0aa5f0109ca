import type { Frame } from '../../document/document';

/**
 * The ids of the lowest and highest frame of a block: distinct ids of
 * existing frames at consecutive indices, in any list order. Nothing when
 * the ids are not such a block.
 */
export function frameBlockEnds(
  frames: readonly Pick<Frame, 'id'>[],
  ids: readonly string[],
): [first: string, last: string] | undefined {
  if (ids.length === 0) return undefined;
  const position = new Map(frames.map((frame, index) => [frame.id, index]));
  const indices = new Set<number>();
  for (const id of ids) {
    const index = position.get(id);
    if (index === undefined) return undefined;
    indices.add(index);
  }
  if (indices.size !== ids.length) return undefined;
  const low = Math.min(...indices);
  const high = Math.max(...indices);
  return high - low + 1 === ids.length ? [frames[low].id, frames[high].id] : undefined;
}
