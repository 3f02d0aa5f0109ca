/*
 * The frontmatter of a style file in the small subset of YAML that style files use: nested maps by
 * indentation, block lists of "- item" lines, inline lists "[a, 'b, c']", quoted and plain scalars,
 * numbers, booleans and null, "#" comments. Everything else is skipped or kept as text: the reader
 * never fails. Maps are `Map`s, because their keys come from the user's files.
 */

export type StyleValue = null | boolean | number | string | StyleValue[] | StyleMap;
export type StyleMap = Map<string, StyleValue>;

interface FrontmatterLine {
  indent: number;
  text: string;
}

const numberPattern = /^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$/;

/** The line up to a "#" that is outside quotes and at the start or after a blank. */
function withoutComment(line: string): string {
  let quote: string | null = null;
  for (let index = 0; index < line.length; index++) {
    const character = line[index];
    if (quote !== null) {
      if (character === quote) quote = null;
    } else if (character === '"' || character === "'") {
      quote = character;
    } else if (character === '#' && (index === 0 || line[index - 1] === ' ' || line[index - 1] === '\t')) {
      return line.slice(0, index);
    }
  }
  return line;
}

function unquoted(text: string): string | null {
  const first = text[0];
  if (text.length >= 2 && (first === '"' || first === "'") && text.endsWith(first)) return text.slice(1, -1);
  return null;
}

function scalar(raw: string): StyleValue {
  const text = raw.trim();
  if (text === '' || text === 'null' || text === '~') return null;
  if (text === 'true') return true;
  if (text === 'false') return false;
  const inner = unquoted(text);
  if (inner !== null) return inner;
  if (numberPattern.test(text)) return Number(text);
  return text;
}

/** The pieces of an inline list's inside, split at commas outside quotes. */
function inlineItems(inside: string): string[] {
  const items: string[] = [];
  let quote: string | null = null;
  let piece = '';
  for (const character of inside) {
    if (quote !== null) {
      if (character === quote) quote = null;
    } else if (character === '"' || character === "'") {
      quote = character;
    } else if (character === ',') {
      items.push(piece);
      piece = '';
      continue;
    }
    piece += character;
  }
  items.push(piece);
  return items;
}

function value(text: string): StyleValue {
  if (text.startsWith('[')) {
    if (!text.endsWith(']')) return text;
    const inside = text.slice(1, -1);
    return inside.trim() === '' ? [] : inlineItems(inside).map(scalar);
  }
  // Inline maps are not part of the subset: they stay text.
  if (text.startsWith('{')) return text;
  return scalar(text);
}

function isListItem(text: string): boolean {
  return text === '-' || text.startsWith('- ');
}

/** The map whose keys stand at `indent`, from line `start` on, and the line after it. */
function parseMap(lines: readonly FrontmatterLine[], start: number, indent: number): { map: StyleMap; next: number } {
  const map: StyleMap = new Map();
  let index = start;
  while (index < lines.length) {
    const line = lines[index];
    if (line.indent < indent) break;
    index++;
    const colon = line.text.indexOf(':');
    if (line.indent > indent || colon < 1) continue;
    const key = line.text.slice(0, colon).trim();
    const name = unquoted(key) ?? key;
    const rest = line.text.slice(colon + 1).trim();
    if (rest !== '') {
      map.set(name, value(rest));
      continue;
    }
    const child = lines[index];
    if (!child || child.indent <= indent) {
      map.set(name, null);
      continue;
    }
    if (isListItem(child.text)) {
      const items: StyleValue[] = [];
      while (index < lines.length && lines[index].indent === child.indent && isListItem(lines[index].text)) {
        items.push(value(lines[index].text.slice(1).trim()));
        index++;
      }
      map.set(name, items);
    } else {
      const nested = parseMap(lines, index, child.indent);
      map.set(name, nested.map);
      index = nested.next;
    }
  }
  return { map, next: index };
}

/** The frontmatter lines (between the fences) as a map. */
export function parseFrontmatter(lines: readonly string[]): StyleMap {
  const kept: FrontmatterLine[] = [];
  for (const raw of lines) {
    const line = withoutComment(raw);
    const text = line.trim();
    if (text === '') continue;
    kept.push({ indent: line.length - line.trimStart().length, text });
  }
  return parseMap(kept, 0, kept[0]?.indent ?? 0).map;
}

/** The value as JSON would hold it: maps become records with the same keys in the same order. */
export function styleJson(value: StyleValue): unknown {
  if (value instanceof Map) return Object.fromEntries([...value].map(([key, entry]) => [key, styleJson(entry)]));
  if (Array.isArray(value)) return value.map(styleJson);
  return value;
}
