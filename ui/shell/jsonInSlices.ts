import { nextTask } from './nextTask';

/**
 * Parses JSON text of many megabytes a slice at a time, so that the window paints and answers
 * input between the slices: the result is what `JSON.parse` gives for the text, and text that
 * `JSON.parse` refuses is refused with a `SyntaxError`. Records and lists are put together here;
 * the items of a list go to `JSON.parse` in runs of about `leafChars` characters (an item longer
 * than that is taken apart in turn), and every text, number and word of a record by itself.
 */
export async function parseJsonInSlices(
  text: string,
  { sliceMs = 10, leafChars = 64 * 1024, nextSlice = nextTask }: { sliceMs?: number; leafChars?: number; nextSlice?: () => Promise<void> } = {},
): Promise<unknown> {
  const reader = new SlicedReader(text, leafChars);
  // The first slice begins in a task of its own, after the one that brought the text.
  do await nextSlice();
  while (!reader.readFor(sliceMs));
  return reader.result;
}

/**
 * A list or record being put together. A list stops guessing its runs once a guess failed, and
 * after an item too big for one leaf takes the next list or record item apart without measuring it.
 */
type Open = { list: unknown[]; guesses: boolean; bigItems: boolean } | { record: Record<string, unknown>; key: string | null };

/** What the reader expects next. */
type Expect = 'value' | 'valueOrClose' | 'key' | 'keyOrClose' | 'separator' | 'end';

const isOpening = (code: number) => code === 0x5b || code === 0x7b;

const isSpace = (code: number) => code === 0x20 || code === 0x0a || code === 0x0d || code === 0x09;

/** A character of a number, `true`, `false` or `null` (and of the mistakes near them, which JSON.parse names). */
const isWordCharacter = (code: number) =>
  (code >= 0x30 && code <= 0x39) || (code >= 0x61 && code <= 0x7a) || (code >= 0x41 && code <= 0x5a) || code === 0x2b || code === 0x2d || code === 0x2e;

function refused(what: string, at: number): SyntaxError {
  return new SyntaxError(`JSON: ${what} at ${at}`);
}

class SlicedReader {
  result: unknown = undefined;
  private at = 0;
  private expect: Expect = 'value';
  private readonly open: Open[] = [];

  constructor(
    private readonly text: string,
    private readonly leafChars: number,
  ) {}

  /** Reads for about `ms` milliseconds; true once the whole text is read. */
  readFor(ms: number): boolean {
    const until = performance.now() + ms;
    while (this.expect !== 'end' || this.skipSpace() < this.text.length) {
      if (this.expect === 'end') throw refused('unexpected text after the value', this.at);
      this.step();
      if (performance.now() >= until) return false;
    }
    return true;
  }

  private skipSpace(): number {
    const { text } = this;
    while (this.at < text.length && isSpace(text.charCodeAt(this.at))) this.at++;
    return this.at;
  }

  private step(): void {
    const at = this.skipSpace();
    if (at >= this.text.length) throw refused('unexpected end', at);
    const code = this.text.charCodeAt(at);
    const inner = this.open[this.open.length - 1];
    switch (this.expect) {
      case 'valueOrClose':
      case 'keyOrClose':
        if (code === (this.expect === 'valueOrClose' ? 0x5d : 0x7d)) return this.close();
        this.expect = this.expect === 'valueOrClose' ? 'value' : 'key';
        return this.step();
      case 'separator':
        if (code === 0x2c) {
          this.at++;
          this.expect = 'list' in inner ? 'value' : 'key';
          return;
        }
        if (code === ('list' in inner ? 0x5d : 0x7d)) return this.close();
        throw refused('expected a comma or the end of a list or record', at);
      case 'key':
        return this.readKey(inner as Extract<Open, { record: unknown }>);
      default:
        return this.readValue(inner);
    }
  }

  private readKey(inner: Extract<Open, { record: unknown }>): void {
    const { text } = this;
    if (text.charCodeAt(this.at) !== 0x22) throw refused('expected a key', this.at);
    const end = stringEnd(text, this.at);
    inner.key = JSON.parse(text.slice(this.at, end)) as string;
    this.at = end;
    if (text.charCodeAt(this.skipSpace()) !== 0x3a) throw refused('expected a colon', this.at);
    this.at++;
    this.expect = 'value';
  }

  private readValue(inner: Open | undefined): void {
    const { text, at } = this;
    if (inner && 'list' in inner) {
      // Items of a list are parsed together, a run of about a leaf's length at a time.
      const guessed = inner.guesses ? guessedRun(text, at, this.leafChars) : undefined;
      if (!guessed) inner.guesses = false;
      else {
        for (const item of guessed.items) inner.list.push(item);
        this.at = guessed.end;
        this.expect = 'separator';
        return;
      }
      const end = inner.bigItems && isOpening(text.charCodeAt(at)) ? -1 : runEnd(text, at, this.leafChars);
      inner.bigItems = end < 0;
      if (end === at) throw refused('expected a value', at);
      if (end >= 0) {
        for (const item of JSON.parse(`[${text.slice(at, end)}]`) as unknown[]) inner.list.push(item);
        this.at = end;
        this.expect = 'separator';
        return;
      }
    } else if (!isOpening(text.charCodeAt(at))) {
      // A record's members and the whole value: a text, number or word is read whole, and a list or
      // record is taken apart, so that only list items are measured.
      const end = valueEnd(text, at);
      this.at = end;
      this.expect = inner ? 'separator' : 'end';
      return this.place(JSON.parse(text.slice(at, end)));
    }
    this.at++;
    if (text.charCodeAt(at) === 0x5b) {
      this.open.push({ list: [], guesses: true, bigItems: false });
      this.expect = 'valueOrClose';
    } else {
      this.open.push({ record: {}, key: null });
      this.expect = 'keyOrClose';
    }
  }

  private close(): void {
    const closed = this.open.pop()!;
    this.at++;
    this.expect = this.open.length > 0 ? 'separator' : 'end';
    this.place('list' in closed ? closed.list : closed.record);
  }

  /** Puts a value read whole into the list or record it belongs to, or makes it the result. */
  private place(value: unknown): void {
    const inner = this.open[this.open.length - 1];
    if (!inner) this.result = value;
    else if ('list' in inner) inner.list.push(value);
    // Defined rather than assigned, as JSON.parse does, so a key such as "__proto__" is a plain key.
    else Object.defineProperty(inner.record, inner.key!, { value, writable: true, enumerable: true, configurable: true });
  }
}

/**
 * A run of records in a list, found without reading it here: cut after a "}" followed by ",{" near
 * a leaf's length on (or, near the list's end, before it) and handed to JSON.parse, which reads it
 * from the start of an item. Where the cut lies inside a text, a deeper record or beyond the list,
 * the run is no whole list of items and JSON.parse refuses it; then undefined, and the run is read
 * here. Where it parses, it ended where an item of this list ends.
 */
function guessedRun(text: string, at: number, limit: number): { items: unknown[]; end: number } | undefined {
  if (text.charCodeAt(at) !== 0x7b) return undefined;
  const ahead = text.indexOf('},{', at + limit);
  const cuts = [ahead >= 0 && ahead < at + 2 * limit ? ahead : -1, text.lastIndexOf('},{', at + limit)];
  for (const cut of cuts) {
    if (cut <= at) continue;
    try {
      return { items: JSON.parse(`[${text.slice(at, cut + 1)}]`) as unknown[], end: cut + 1 };
    } catch {
      // Not a whole run of items: the next cut, or a reading here.
    }
  }
  return undefined;
}

/**
 * Where a run of list items that begins at `at` ends: at the comma after the last item that ends
 * within `limit` characters, or at the list's end; -1 when the first item is a list or record
 * longer than that. Only where items end is found here; JSON.parse judges their text.
 */
function runEnd(text: string, at: number, limit: number): number {
  const stop = at + limit;
  let depth = 0;
  let lastComma = -1;
  for (let index = at; index < text.length; index++) {
    if (index >= stop && (lastComma >= 0 || depth > 0)) return lastComma;
    let code = text.charCodeAt(index);
    if (code === 0x22) {
      // A string's text is passed over here, in the loop, which the engine runs faster than a call.
      do {
        code = text.charCodeAt(++index);
        if (code === 0x5c) index++;
      } while (code !== 0x22 && index < text.length);
      if (index >= text.length) break;
    } else if (code === 0x5b || code === 0x7b) depth++;
    else if (code === 0x5d || code === 0x7d) {
      if (depth === 0) return index;
      depth--;
    } else if (code === 0x2c && depth === 0) {
      if (index >= stop) return index;
      lastComma = index;
    }
  }
  throw refused('unexpected end', text.length);
}

/** The index after the string that begins at `at`. */
function stringEnd(text: string, at: number): number {
  let close = at;
  for (;;) {
    close = text.indexOf('"', close + 1);
    if (close < 0) throw refused('unterminated string', at);
    let backslashes = 0;
    while (text.charCodeAt(close - 1 - backslashes) === 0x5c) backslashes++;
    if (backslashes % 2 === 0) return close + 1;
  }
}

/** The index after the text, number or word that begins at `at`; JSON.parse judges its text. */
function valueEnd(text: string, at: number): number {
  if (text.charCodeAt(at) === 0x22) return stringEnd(text, at);
  let end = at;
  while (end < text.length && isWordCharacter(text.charCodeAt(end))) end++;
  if (end === at) throw refused('unexpected character', at);
  return end;
}
