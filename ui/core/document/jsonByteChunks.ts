import { base64Chunks } from './base64Bytes';

/*
 * JSON text handed on in pieces of UTF-8 bytes rather than built as one
 * string: a JavaScript string has a length limit that a large document's
 * file passes, and bytes are what a file is written from anyway.
 */

const utf8 = new TextEncoder();

/** Text gathers up to about this many characters before it is handed on. */
const textPieceChars = 1 << 16;

/** Whether JSON.stringify writes an object member with this value at all. */
function isWritten(value: unknown): boolean {
  return value !== undefined && typeof value !== 'function' && typeof value !== 'symbol';
}

/** Lists, objects and byte arrays are written piece by piece; everything else in one go. */
function isNested(value: unknown): value is object {
  return typeof value === 'object' && value !== null;
}

/** The JSON text of a value that is not nested: "null" where JSON.stringify writes nothing, as it does in lists. */
function plainJson(value: unknown): string {
  return JSON.stringify(value) ?? 'null';
}

/**
 * The UTF-8 bytes of `JSON.stringify(value, null, 2)`, in pieces, with every
 * Uint8Array in the value written as the base64 text of its bytes (as
 * `base64Text` gives it, in pieces, when told). The value is plain JSON data
 * (objects, lists, texts, numbers, booleans, null); as in JSON.stringify, a
 * member whose value is undefined is left out and an undefined list entry is
 * written as null.
 */
export function* jsonByteChunks(
  value: unknown,
  base64Text: (bytes: Uint8Array) => Iterable<Uint8Array> = base64Chunks,
): Generator<Uint8Array> {
  let text = '';
  function* handOnText(): Generator<Uint8Array> {
    if (text === '') return;
    yield utf8.encode(text);
    text = '';
  }
  function* writeMember(member: unknown, indent: string): Generator<Uint8Array> {
    if (isNested(member)) yield* writeNested(member, indent);
    else text += plainJson(member);
    if (text.length >= textPieceChars) yield* handOnText();
  }
  function* writeNested(nested: object, indent: string): Generator<Uint8Array> {
    const inner = `${indent}  `;
    if (nested instanceof Uint8Array) {
      text += '"';
      yield* handOnText();
      yield* base64Text(nested);
      text += '"';
    } else if (Array.isArray(nested)) {
      if (nested.length === 0) text += '[]';
      for (let position = 0; position < nested.length; position++) {
        text += `${position === 0 ? '[' : ','}\n${inner}`;
        yield* writeMember(nested[position], inner);
      }
      if (nested.length > 0) text += `\n${indent}]`;
    } else {
      const members = Object.entries(nested).filter(([, member]) => isWritten(member));
      if (members.length === 0) text += '{}';
      for (const [position, [key, member]] of members.entries()) {
        text += `${position === 0 ? '{' : ','}\n${inner}${JSON.stringify(key)}: `;
        yield* writeMember(member, inner);
      }
      if (members.length > 0) text += `\n${indent}}`;
    }
  }
  yield* writeMember(value, '');
  yield* handOnText();
}
