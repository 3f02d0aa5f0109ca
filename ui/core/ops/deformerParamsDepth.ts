/**
 * How deeply warp parameters may nest. The deepest real ones, a bezier
 * mesh's edge handles, nest four levels; the limit only keeps out values
 * that could not be copied into the document or written to its file.
 */
export const deformerParamsDepthLimit = 32;

/**
 * The refusal of warp parameters that nest deeper than the limit in any
 * field, known or not, or null. The walk keeps its own list instead of
 * recursing, so no value can exhaust the stack.
 */
export function deformerParamsDepthRefusal(params: unknown): string | null {
  const pending: [value: unknown, depth: number][] = [[params, 0]];
  while (pending.length > 0) {
    const [value, depth] = pending.pop()!;
    if (typeof value !== 'object' || value === null) continue;
    if (depth >= deformerParamsDepthLimit) {
      return `deformer params nest too deeply (at most ${deformerParamsDepthLimit} levels)`;
    }
    for (const field of Object.values(value)) pending.push([field, depth + 1]);
  }
  return null;
}
