// Characters that would be invisible, would combine with the quote before
// them or would end the literal are written as escapes, so that the generated
// file reads and diffs as plain text.
const needsEscape = /[\p{C}\p{M}\p{Z}'\\]/u;

/** A single-quoted TypeScript string literal for `text`. */
export function stringLiteral(text: string): string {
  let body = '';
  for (const ch of text) {
    if (ch === ' ' || !needsEscape.test(ch)) body += ch;
    else if (ch === "'" || ch === '\\') body += `\\${ch}`;
    else body += `\\u{${ch.codePointAt(0)!.toString(16)}}`;
  }
  return `'${body}'`;
}

/**
 * The source of a generated module that exports one glyph-data text, made of
 * `records` in order, split over lines of about `lineLength` characters.
 */
export function glyphDataModule(exportName: string, records: string[], header: string[], lineLength = 100): string {
  const lines: string[] = [];
  let line = '';
  for (const record of records) {
    const literal = stringLiteral(line + record);
    if (line && literal.length > lineLength) {
      lines.push(stringLiteral(line));
      line = record;
    } else line += record;
  }
  if (line || lines.length === 0) lines.push(stringLiteral(line));
  const comment = header.map((text) => `// ${text}`.trimEnd());
  const body = lines.map((text) => `  ${text},`);
  return [...comment, `export const ${exportName} = [`, ...body, "].join('');", ''].join('\n');
}
