import { parseFrontmatter, type StyleMap, type StyleValue } from './styleFrontmatter';

/** One style file as the describe tool reads it. */
export interface ParsedStyleFile {
  /** The frontmatter without `canon` and `templates`; null without a frontmatter. */
  rules: StyleMap | null;
  /** Documents to imitate, as written in the file. */
  canon: string[];
  /** Documents to copy when starting a new one, as written in the file. */
  templates: string[];
  /** Whether the Markdown after the frontmatter has any text. */
  hasBody: boolean;
}

function isFence(line: string): boolean {
  return /^---\s*$/.test(line);
}

/** A file list taken out of the rules: one text, or the texts of a list. */
function takeFileList(rules: StyleMap | null, key: string): string[] {
  if (!rules?.has(key)) return [];
  const entry: StyleValue | undefined = rules.get(key);
  rules.delete(key);
  if (typeof entry === 'string') return [entry];
  if (Array.isArray(entry)) return entry.filter((item): item is string => typeof item === 'string');
  return [];
}

/**
 * A `ZURAREZO.md` file: an optional frontmatter between two "---" lines at its top, holding rules
 * and the `canon` and `templates` lists, then the Markdown guide. Never fails: without a closing
 * fence the whole text is the guide.
 */
export function parseStyleFile(text: string): ParsedStyleFile {
  const lines = text.replace(/^\uFEFF/, '').split(/\r\n|\r|\n/);
  let rules: StyleMap | null = null;
  let body = lines;
  if (isFence(lines[0])) {
    const closing = lines.findIndex((line, index) => index > 0 && isFence(line));
    if (closing > 0) {
      rules = parseFrontmatter(lines.slice(1, closing));
      body = lines.slice(closing + 1);
    }
  }
  const canon = takeFileList(rules, 'canon');
  const templates = takeFileList(rules, 'templates');
  return { rules, canon, templates, hasBody: body.some((line) => line.trim() !== '') };
}
