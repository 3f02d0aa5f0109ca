/**
 * One document operation as callers send it: the key "op" names it and every
 * other key is one of its parameters. It arrives unchecked, so its fields are
 * read as unknown values.
 */
export type Op = { readonly [key: string]: unknown };

/** The op's name as the registry is searched by it: the text under "op", else an empty name. */
export function opName(op: Op): string {
  const name = Object.hasOwn(op, 'op') ? op.op : undefined;
  return typeof name === 'string' ? name : '';
}

/** The value under "op" as messages show it. */
export function opNameValue(op: Op): unknown {
  return Object.hasOwn(op, 'op') ? op.op : undefined;
}

/** Whether the op carries the key as its own field (never a key inherited from Object). */
export function hasOpKey(op: Op, key: string): boolean {
  return Object.hasOwn(op, key);
}

/** The op's own value under the key; undefined when it has none. */
export function opField(op: Op, key: string): unknown {
  return Object.hasOwn(op, key) ? op[key] : undefined;
}
