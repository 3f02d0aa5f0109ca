// The font packages list a WOFF fallback after every WOFF2 file. Both engines
// the interface runs in read WOFF2, so the fallbacks would only double the
// embedded font files; this PostCSS step drops them from every @font-face
// before the bundler resolves the addresses, so the files are never emitted.

/** The part of a PostCSS declaration this step reads and writes. */
interface FontFaceDeclaration {
  value: string;
  parent?: { type: string; name?: string };
}

/** Splits a `src` list at its top-level commas (a data address may hold commas of its own). */
function splitSourceList(src: string): string[] {
  const entries: string[] = [];
  let depth = 0;
  let quote = '';
  let start = 0;
  for (let i = 0; i < src.length; i++) {
    const ch = src[i];
    if (quote) {
      if (ch === '\\') i++;
      else if (ch === quote) quote = '';
    } else if (ch === '"' || ch === "'") quote = ch;
    else if (ch === '(') depth++;
    else if (ch === ')') depth--;
    else if (ch === ',' && depth === 0) {
      entries.push(src.slice(start, i).trim());
      start = i + 1;
    }
  }
  entries.push(src.slice(start).trim());
  return entries;
}

const woffFormat = /\bformat\(\s*(['"]?)woff\1\s*\)/i;
const woff2Format = /\bformat\(\s*(['"]?)woff2(-variations)?\1\s*\)/i;

/**
 * A font-face `src` list without its WOFF entries. A list without any WOFF2
 * entry is returned as it is, so that no face loses its last source.
 */
export function dropWoffSources(src: string): string {
  const entries = splitSourceList(src);
  if (!entries.some((entry) => woff2Format.test(entry))) return src;
  const kept = entries.filter((entry) => !woffFormat.test(entry));
  return kept.length === entries.length ? src : kept.join(', ');
}

/** PostCSS plugin: applies `dropWoffSources` to the `src` of every @font-face. */
export const woff2OnlyFontSources = {
  postcssPlugin: 'woff2-only-font-sources',
  Declaration: {
    src(declaration: FontFaceDeclaration): void {
      const rule = declaration.parent;
      if (rule?.type !== 'atrule' || rule.name !== 'font-face') return;
      declaration.value = dropWoffSources(declaration.value);
    },
  },
};
