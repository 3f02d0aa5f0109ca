import type { StyleMap, StyleValue } from './styleFrontmatter';

/** The style of a document: every style file's rules and lists, cascaded. */
export interface MergedStyle {
  rules: StyleMap | null;
  canon: string[];
  templates: string[];
}

interface StyleSource {
  rules: StyleMap | null;
  canon: readonly string[];
  templates: readonly string[];
}

/** `over` laid over `base`: maps merge key by key at every depth, anything else (lists too) replaces. */
function layered(base: StyleMap, over: StyleMap): StyleMap {
  const result = new Map(base);
  for (const [key, value] of over) {
    const below = result.get(key);
    result.set(key, below instanceof Map && value instanceof Map ? layered(below, value) : value);
  }
  return result;
}

function distinct(lists: readonly (readonly string[])[]): string[] {
  return [...new Set(lists.flat())];
}

/** The cascade of the files, nearest first: the nearest file wins per key; lists join, nearest first, once each. */
export function mergeStyleFiles(files: readonly StyleSource[]): MergedStyle {
  const withRules = files.filter((file) => file.rules !== null);
  const rules =
    withRules.length === 0
      ? null
      : withRules.reduceRight<StyleMap>((merged, file) => layered(merged, file.rules as StyleMap), new Map<string, StyleValue>());
  return {
    rules,
    canon: distinct(files.map((file) => file.canon)),
    templates: distinct(files.map((file) => file.templates)),
  };
}
