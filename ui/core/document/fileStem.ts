const unsafeFileNameCharacters = new Set(['/', '\\', '?', '%', '*', ':', '|', '"', '<', '>']);

/** A trimmed text made safe as a file-name stem: path separators, wildcards and control characters become "_". */
export function sanitizeFileStem(text: string): string {
  let stem = '';
  for (const character of text.trim()) {
    const unsafe = unsafeFileNameCharacters.has(character) || character.charCodeAt(0) < 32;
    stem += unsafe ? '_' : character;
  }
  return stem;
}
