/**
 * How many characters of a quoted value a message shows. Values come from
 * callers and may be anything, a list of a hundred thousand entries
 * included; a message shows their start and marks the cut with "…".
 */
export const quotedValueLimit = 200;

/** How deep lists and records are shown; deeper ones show as […] or {…}, so no value can exhaust the stack. */
const quotedDepthLimit = 8;

function shortened(text: string): string {
  return text.length > quotedValueLimit ? `${text.slice(0, quotedValueLimit)}\u2026` : text;
}

/**
 * Writes a value as JSON text until the text passes the limit. It follows
 * JSON's own rules (toJSON, non-finite numbers as null, absent values as null
 * in lists and left out of records) so that small values read exactly as
 * their JSON.
 */
class BoundedJsonWriter {
  text = '';

  get full(): boolean {
    return this.text.length > quotedValueLimit;
  }

  /** Writes the value; false when JSON leaves it out (undefined, a function, a symbol). */
  write(value: unknown, depth: number): boolean {
    if (value !== null && typeof value === 'object' && typeof (value as { toJSON?: unknown }).toJSON === 'function') {
      value = (value as { toJSON: () => unknown }).toJSON();
    }
    switch (typeof value) {
      case 'string':
        this.text += JSON.stringify(value.length > quotedValueLimit ? value.slice(0, quotedValueLimit + 1) : value);
        return true;
      case 'number':
        this.text += Number.isFinite(value) ? String(value) : 'null';
        return true;
      case 'boolean':
      case 'bigint':
        this.text += String(value);
        return true;
      case 'object':
        if (value === null) this.text += 'null';
        else if (Array.isArray(value)) this.writeList(value, depth);
        else this.writeRecord(value as Record<string, unknown>, depth);
        return true;
      default:
        return false;
    }
  }

  private writeList(list: readonly unknown[], depth: number): void {
    if (depth >= quotedDepthLimit) {
      this.text += '[\u2026]';
      return;
    }
    this.text += '[';
    for (let index = 0; index < list.length && !this.full; index++) {
      if (index > 0) this.text += ',';
      if (!this.write(list[index], depth + 1)) this.text += 'null';
    }
    this.text += ']';
  }

  private writeRecord(record: Record<string, unknown>, depth: number): void {
    if (depth >= quotedDepthLimit) {
      this.text += '{\u2026}';
      return;
    }
    this.text += '{';
    let first = true;
    for (const key in record) {
      if (this.full) break;
      if (!Object.hasOwn(record, key)) continue;
      const before = this.text;
      this.text += `${first ? '' : ','}${JSON.stringify(key)}:`;
      if (this.write(record[key], depth + 1)) first = false;
      else this.text = before;
    }
    this.text += '}';
  }
}

/**
 * A value as messages show it in JSON form (a text in double quotes), and an
 * absent value as the word undefined. Large values are cut short and deep
 * ones shown to a bounded depth.
 */
export function jsonValueText(value: unknown): string {
  const writer = new BoundedJsonWriter();
  try {
    if (!writer.write(value, 0)) return value === undefined ? 'undefined' : shortened(String(value));
  } catch {
    // A getter or toJSON that throws: show what was written before it.
    writer.text += '\u2026';
  }
  return shortened(writer.text);
}

/**
 * A value as messages show it: a number in shortest decimal form, a text as
 * it is, true or false, null, and "undefined" for an absent value. Lists and
 * objects, which no message expects, show as their JSON. Like every quoted
 * value, a long one is cut short.
 */
export function plainValueText(value: unknown): string {
  if (typeof value === 'string') return shortened(value);
  if (typeof value === 'number' || typeof value === 'boolean' || typeof value === 'bigint') return String(value);
  return jsonValueText(value);
}
