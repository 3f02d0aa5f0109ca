import { mergeStyleFiles } from './mergeStyleFiles';
import { parseStyleFile } from './parseStyleFile';
import { styleJson } from './styleFrontmatter';
import type { StyleFile } from './styleFiles';

/** The `style` member of the describe result. */
export interface StyleSummary {
  paths: string[];
  rules: unknown;
  canon: string[];
  templates: string[];
  note?: string;
}

const bodyNote =
  'Structured rules only (merged, nearest file wins) — read the files at `paths` nearest-first (with your own file-read tool, or via ulo_read_style when you have none) for the full style guide (natural-language rules and their rationale) before drawing new art in this project.';

/** The folder of a style file: its path up to the last "/" or backslash. */
function folderOf(path: string): string {
  return path.slice(0, Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\')));
}

/** A file named in a style file, as a path: absolute ones stay, others are taken from the style file's folder. */
function resolvedEntry(entry: string, folder: string): string {
  return entry.startsWith('/') ? entry : `${folder}/${entry}`;
}

/** What describe tells of the style files (nearest first); null when there are none. */
export function describeStyle(files: readonly StyleFile[]): StyleSummary | null {
  if (files.length === 0) return null;
  const parsed = files.map((file) => {
    const style = parseStyleFile(file.text);
    const folder = folderOf(file.path);
    return {
      ...style,
      canon: style.canon.map((entry) => resolvedEntry(entry, folder)),
      templates: style.templates.map((entry) => resolvedEntry(entry, folder)),
    };
  });
  const merged = mergeStyleFiles(parsed);
  const summary: StyleSummary = {
    paths: files.map((file) => file.path),
    rules: merged.rules === null ? null : styleJson(merged.rules),
    canon: merged.canon,
    templates: merged.templates,
  };
  if (parsed.some((style) => style.hasBody)) summary.note = bodyNote;
  return summary;
}
