const unsafeCharacters: ReadonlySet<string> = new Set(['\\', ':', '*', '?', '"', '<', '>', '|', '/']);

/**
 * The text with every character that some file system refuses in a name (path separators,
 * wildcards, quotes, angle brackets, the colon, the bar and control characters) replaced by "_".
 * Nothing is trimmed, so names stay recognisable.
 */
export function sanitizeFileName(text: string): string {
  let name = '';
  for (const character of text) {
    name += unsafeCharacters.has(character) || character.charCodeAt(0) < 32 ? '_' : character;
  }
  return name;
}
