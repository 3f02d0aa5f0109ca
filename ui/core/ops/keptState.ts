/** A record's own fields, a list's entries or a map's entries in their order, as they stood. */
export type KeptState = readonly unknown[] | ReadonlyMap<unknown, unknown> | Readonly<Record<string, unknown>>;

export function keptState(record: object): KeptState {
  if (Array.isArray(record)) return record.slice();
  if (record instanceof Map) return new Map(record);
  return { ...record };
}

/** Whether the record's own fields are still the very values kept; lists and maps are never compared. */
export function stillAsKept(record: object, kept: KeptState): boolean {
  if (Array.isArray(record) || record instanceof Map) return false;
  const fields = record as Record<string, unknown>;
  const keptFields = kept as Readonly<Record<string, unknown>>;
  let count = 0;
  for (const key in fields) {
    if (!Object.hasOwn(keptFields, key) || keptFields[key] !== fields[key]) return false;
    count++;
  }
  for (const key in keptFields) if (Object.hasOwn(keptFields, key)) count--;
  return count === 0;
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
