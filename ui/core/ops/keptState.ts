/** A record's own fields, a list's entries or a map's entries in their order, as they stood. */
export type KeptState = readonly unknown[] | ReadonlyMap<unknown, unknown> | Readonly<Record<string, unknown>>;

export function keptState(record: object): KeptState {
  if (Array.isArray(record)) return record.slice();
  if (record instanceof Map) return new Map(record);
  return { ...record };
}

/** Writes the kept state back into the very record, list or map it was taken from. */
export function putBack(record: object, kept: KeptState): void {
  if (Array.isArray(record)) {
    record.length = 0;
    for (const entry of kept as readonly unknown[]) record.push(entry);
    return;
  }
  if (record instanceof Map) {
    record.clear();
    for (const [key, value] of kept as ReadonlyMap<unknown, unknown>) record.set(key, value);
    return;
  }
  const fields = record as Record<string, unknown>;
  for (const key of Object.keys(fields)) if (!Object.hasOwn(kept, key)) delete fields[key];
  Object.assign(fields, kept);
}
