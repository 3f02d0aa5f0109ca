const documentExtensions: ReadonlySet<string> = new Set(['ulo', 'belum']);
const imageExtensions: ReadonlySet<string> = new Set(['png', 'jpg', 'jpeg', 'gif', 'webp']);

/**
 * The lower-cased extension of a path, split at either kind of slash; empty when the name has no
 * dot or its only dot comes first (".ulo" is a name, not an extension).
 */
export function pathExtension(path: string): string {
  const name = path.toLowerCase().split(/[/\\]/).pop() ?? '';
  const dot = name.lastIndexOf('.');
  return dot <= 0 ? '' : name.slice(dot + 1);
}

/** Files brought in at once: the documents in their order and the first picture; other files are ignored. */
export interface ClassifiedPaths {
  docs: string[];
  image: string | null;
}

export function classifyOpenPaths(paths: readonly string[]): ClassifiedPaths {
  const docs: string[] = [];
  let image: string | null = null;
  for (const path of paths) {
    const extension = pathExtension(path);
    if (documentExtensions.has(extension)) docs.push(path);
    else if (imageExtensions.has(extension)) image ??= path;
  }
  return { docs, image };
}

/** The paths of a host event's payload: the texts of a list, anything else counts as none. */
export function pathsOf(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((path): path is string => typeof path === 'string') : [];
}
