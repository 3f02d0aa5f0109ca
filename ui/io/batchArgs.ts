/** The batch command line as the host parsed it (absent options are null). */
export interface BatchArgs {
  /** Canonical absolute paths of the input documents, in command-line order. */
  files: string[];
  recipes: string[];
  kind: string | null;
  tag: string | null;
  split: string | null;
  scale: number | null;
  template: string | null;
  dir: string | null;
  json: boolean;
  /** Canonical absolute output root. */
  out: string | null;
  list: boolean;
}

const isText = (value: unknown): value is string => typeof value === 'string';
const isTextOrNull = (value: unknown): value is string | null => value === null || isText(value);

/** The host's answer to `batch_args` read as batch arguments; throws when it has another shape. */
export function readBatchArgs(value: unknown): BatchArgs {
  const fields = (typeof value === 'object' && value !== null ? value : {}) as Record<string, unknown>;
  const { files, recipes, kind, tag, split, scale, template, dir, json, out, list } = fields;
  const wellFormed =
    Array.isArray(files) && files.every(isText) &&
    Array.isArray(recipes) && recipes.every(isText) &&
    [kind, tag, split, template, dir, out].every(isTextOrNull) &&
    (scale === null || typeof scale === 'number') &&
    typeof json === 'boolean' &&
    typeof list === 'boolean';
  if (!wellFormed) {
    throw new Error(`batch_args answered something other than batch arguments: ${JSON.stringify(value)}`);
  }
  return fields as unknown as BatchArgs;
}
