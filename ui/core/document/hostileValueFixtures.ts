/** Values that callers should never send, for tests of the checks and messages that meet them. */

/** A list nested in a list, `depth` levels deep. */
export function nestedLists(depth: number): unknown {
  let value: unknown = [];
  for (let level = 0; level < depth; level++) value = [value];
  return value;
}

/** A record under the key "a" of a record, `depth` levels deep. */
export function nestedRecords(depth: number): unknown {
  let value: unknown = {};
  for (let level = 0; level < depth; level++) value = { a: value };
  return value;
}

/** A list of `length` small records {x}. */
export function longList(length: number): { x: number }[] {
  return Array.from({ length }, (_, x) => ({ x }));
}
