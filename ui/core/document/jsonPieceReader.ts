import { decodeBase64Codes } from './base64Bytes';
import { DecodedBase64Text } from './decodedBase64Text';
import { joinedBytes } from './joinedBytes';

/*
 * JSON read from UTF-8 bytes that arrive in pieces, without ever holding the
 * whole text: a JavaScript string has a length limit that a large document's
 * file passes, and the text would only be thrown away once parsed. Values
 * come out as JSON.parse gives them for the text that TextDecoder makes of
 * the bytes. Only one string at a time is gathered whole, and a string at a
 * place the caller names is turned from base64 straight into bytes.
 */

/** Where a value stands: the keys and list positions from the outermost value down. */
export type JsonPath = readonly (string | number)[];

export interface JsonPieceOptions {
  /**
   * Whether a string at this place is taken as base64: when its text is
   * plain base64 it comes out as a `DecodedBase64Text`, else as the string.
   */
  base64At?: (path: JsonPath) => boolean;
  /** Keep a leading byte-order mark as a character (which JSON refuses) instead of skipping it as TextDecoder does. */
  keepByteOrderMark?: boolean;
}

const enum Expect {
  /** A value: at the start, after a colon, after a comma in a list. */
  Value,
  /** A value or "]", just after "[". */
  ValueOrListEnd,
  /** A key or "}", just after "{". */
  KeyOrObjectEnd,
  /** A key, after a comma in an object. */
  Key,
  Colon,
  /** A comma or the end of the list or object the value was in. */
  CommaOrEnd,
  /** Nothing but white space after the outermost value. */
  End,
}

interface OpenContainer {
  value: unknown[] | Record<string, unknown>;
  /** The key of the member being read, in an object. */
  key: string;
}

const quote = 0x22;
const backslash = 0x5c;
const byteOrderMark = [0xef, 0xbb, 0xbf];
/** Strings up to this many bytes are made from their character codes directly: quicker than a decoder call for keys and colours. */
const shortString = 64;
const numberPattern = /^-?(?:0|[1-9]\d*)(?:\.\d+)?(?:[eE][+-]?\d+)?$/;
const utf8 = new TextDecoder();
const latin1 = new TextDecoder('latin1');

function isWhiteSpace(byte: number): boolean {
  return byte === 0x20 || byte === 0x0a || byte === 0x0d || byte === 0x09;
}

/** Bytes that may continue a number or a literal (true, false, null). */
function isTokenByte(byte: number): boolean {
  return (byte >= 0x30 && byte <= 0x39) || (byte >= 0x61 && byte <= 0x7a) || byte === 0x2d || byte === 0x2b || byte === 0x2e || byte === 0x45;
}

/** Sets a member as JSON.parse does: "__proto__" becomes an own member, not the object's prototype. */
function setMember(object: Record<string, unknown>, key: string, value: unknown): void {
  if (key === '__proto__') Object.defineProperty(object, key, { value, writable: true, enumerable: true, configurable: true });
  else object[key] = value;
}

/**
 * A push reader of JSON text: give it the bytes with `push` in any pieces,
 * then take the value with `finish`. Text that is not JSON throws a
 * SyntaxError, at the piece where it shows or at the finish.
 */
export class JsonPieceReader {
  private expect = Expect.Value;
  private readonly open: OpenContainer[] = [];
  private root: unknown = undefined;
  /** Bytes read so far, for messages. */
  private offset = 0;
  /** The first bytes, while they may still be the start of a byte-order mark; null once that is decided. */
  private head: Uint8Array | null;

  /** The pieces of the string being read; null outside a string. */
  private stringChunks: Uint8Array[] | null = null;
  /** Whether the string being read is a key. */
  private stringIsKey = false;
  /** How many backslashes end what has been gathered of the string: an odd count escapes the next byte. */
  private trailingBackslashes = 0;
  /** The number or literal being read, which may span pieces. */
  private token = '';

  constructor(private readonly options: JsonPieceOptions = {}) {
    this.head = options.keepByteOrderMark ? null : new Uint8Array(0);
  }

  push(bytes: Uint8Array): void {
    const piece = this.skipByteOrderMark(bytes);
    if (piece === null) return;
    let at = 0;
    while (at < piece.length) {
      if (this.stringChunks !== null) at = this.continueString(piece, at);
      else if (this.token !== '') at = this.continueToken(piece, at);
      else at = this.step(piece, at);
    }
    this.offset += piece.length;
  }

  finish(): unknown {
    if (this.head !== null) {
      const head = this.head;
      this.head = null;
      this.push(head);
    }
    if (this.stringChunks !== null) this.fail('a string that does not end');
    if (this.token !== '') this.endToken();
    if (this.expect !== Expect.End) this.fail('the end of the text');
    return this.root;
  }

  /**
   * TextDecoder drops a byte-order mark at the very start; so does this
   * reader, unless told to keep it. The first bytes wait until it is known
   * whether they are one.
   */
  private skipByteOrderMark(piece: Uint8Array): Uint8Array | null {
    if (this.head === null) return piece;
    const head = this.head.length === 0 ? piece : joinedBytes([this.head, piece]);
    if (head.length < byteOrderMark.length && byteOrderMark.every((byte, k) => k >= head.length || head[k] === byte)) {
      // A copy: the sender may read its next piece into this one.
      this.head = head.slice();
      return null;
    }
    this.head = null;
    const isMark = byteOrderMark.every((byte, k) => head[k] === byte);
    return isMark ? head.subarray(byteOrderMark.length) : head;
  }

  private fail(what: string, at = this.offset): never {
    throw new SyntaxError(`the file is not JSON: unexpected ${what} at byte ${at}`);
  }

  /** Reads structure from piece[at] until a string or token begins or the piece ends; gives where it stopped. */
  private step(piece: Uint8Array, at: number): number {
    for (; at < piece.length; at++) {
      const byte = piece[at];
      if (isWhiteSpace(byte)) continue;
      switch (this.expect) {
        case Expect.Value:
        case Expect.ValueOrListEnd:
          if (byte === 0x5d && this.expect === Expect.ValueOrListEnd) {
            this.closeContainer();
            continue;
          }
          if (byte === 0x7b) {
            this.openContainer({});
            this.expect = Expect.KeyOrObjectEnd;
            continue;
          }
          if (byte === 0x5b) {
            this.openContainer([]);
            this.expect = Expect.ValueOrListEnd;
            continue;
          }
          if (byte === quote) return this.beginString(piece, at + 1, false);
          if (isTokenByte(byte)) return this.continueToken(piece, at);
          return this.fail(`character ${JSON.stringify(String.fromCharCode(byte))}`, this.offset + at);
        case Expect.KeyOrObjectEnd:
        case Expect.Key:
          if (byte === 0x7d && this.expect === Expect.KeyOrObjectEnd) {
            this.closeContainer();
            continue;
          }
          if (byte === quote) return this.beginString(piece, at + 1, true);
          return this.fail(`character ${JSON.stringify(String.fromCharCode(byte))} where a key belongs`, this.offset + at);
        case Expect.Colon:
          if (byte !== 0x3a) return this.fail(`character ${JSON.stringify(String.fromCharCode(byte))} where ":" belongs`, this.offset + at);
          this.expect = Expect.Value;
          continue;
        case Expect.CommaOrEnd: {
          const top = this.open[this.open.length - 1];
          const isList = Array.isArray(top.value);
          if (byte === 0x2c) this.expect = isList ? Expect.Value : Expect.Key;
          else if (byte === (isList ? 0x5d : 0x7d)) this.closeContainer();
          else return this.fail(`character ${JSON.stringify(String.fromCharCode(byte))}`, this.offset + at);
          continue;
        }
        case Expect.End:
          return this.fail(`character ${JSON.stringify(String.fromCharCode(byte))} after the value`, this.offset + at);
      }
    }
    return at;
  }

  private openContainer(value: unknown[] | Record<string, unknown>): void {
    this.open.push({ value, key: '' });
  }

  private closeContainer(): void {
    this.addValue(this.open.pop()!.value);
  }

  /** Puts a finished value where it belongs. */
  private addValue(value: unknown): void {
    const top = this.open[this.open.length - 1];
    if (!top) {
      this.root = value;
      this.expect = Expect.End;
      return;
    }
    if (Array.isArray(top.value)) top.value.push(value);
    else setMember(top.value, top.key, value);
    this.expect = Expect.CommaOrEnd;
  }

  /** The place of the value about to be read. */
  private currentPath(): JsonPath {
    return this.open.map((container) => (Array.isArray(container.value) ? container.value.length : container.key));
  }

  private beginString(piece: Uint8Array, at: number, isKey: boolean): number {
    this.stringChunks = [];
    this.stringIsKey = isKey;
    this.trailingBackslashes = 0;
    return this.continueString(piece, at);
  }

  /** Gathers the string up to its closing quote, which may lie in a later piece. */
  private continueString(piece: Uint8Array, start: number): number {
    const chunks = this.stringChunks!;
    let from = start;
    for (;;) {
      const end = piece.indexOf(quote, from);
      if (end < 0) {
        this.gather(piece, start, piece.length);
        return piece.length;
      }
      // The quote ends the string unless an odd run of backslashes stands before it.
      let backslashes = 0;
      while (end - backslashes > start && piece[end - backslashes - 1] === backslash) backslashes++;
      if (end - backslashes === start) backslashes += this.trailingBackslashes;
      if (backslashes % 2 === 0) {
        chunks.push(piece.subarray(start, end));
        this.endString(this.offset + end);
        return end + 1;
      }
      from = end + 1;
    }
  }

  /** Keeps a copy of part of a string that goes on in the next piece; the piece itself may be reused by its sender. */
  private gather(piece: Uint8Array, start: number, end: number): void {
    if (end === start) return;
    let backslashes = 0;
    while (end - backslashes > start && piece[end - backslashes - 1] === backslash) backslashes++;
    this.trailingBackslashes = backslashes === end - start ? this.trailingBackslashes + backslashes : backslashes;
    this.stringChunks!.push(piece.slice(start, end));
  }

  private endString(at: number): void {
    const bytes = joinedBytes(this.stringChunks!);
    this.stringChunks = null;
    if (this.stringIsKey) {
      this.open[this.open.length - 1].key = this.stringValue(bytes, at);
      this.expect = Expect.Colon;
      return;
    }
    if (this.options.base64At?.(this.currentPath())) {
      const decoded = decodeBase64Codes(bytes);
      if (decoded !== null) {
        this.addValue(new DecodedBase64Text(decoded, bytes.length));
        return;
      }
    }
    this.addValue(this.stringValue(bytes, at));
  }

  /** The string that JSON.parse makes of the bytes between two quotes. */
  private stringValue(bytes: Uint8Array, at: number): string {
    let plainAscii = bytes.length <= shortString;
    for (let i = 0; plainAscii && i < bytes.length; i++) {
      const byte = bytes[i];
      plainAscii = byte >= 0x20 && byte < 0x80 && byte !== backslash;
    }
    if (plainAscii) return String.fromCharCode(...bytes);
    const text = utf8.decode(bytes);
    if (bytes.indexOf(backslash) < 0) {
      for (let i = 0; i < bytes.length; i++) if (bytes[i] < 0x20) this.fail('control character in a string', at);
      return text;
    }
    try {
      return JSON.parse(`"${text}"`) as string;
    } catch {
      return this.fail('escape in a string', at);
    }
  }

  /** Reads a number or literal from piece[at] up to its end, which may lie in a later piece. */
  private continueToken(piece: Uint8Array, at: number): number {
    const start = at;
    while (at < piece.length && isTokenByte(piece[at])) at++;
    this.token += latin1.decode(piece.subarray(start, at));
    if (at < piece.length) this.endToken();
    return at;
  }

  private endToken(): void {
    const token = this.token;
    this.token = '';
    let value: unknown;
    if (token === 'true') value = true;
    else if (token === 'false') value = false;
    else if (token === 'null') value = null;
    else if (numberPattern.test(token)) value = Number(token);
    else this.fail(JSON.stringify(token));
    this.addValue(value);
  }
}
