/** A record found in its list by id. */
export interface IdentifiedRecord {
  id: string;
}

/** Inserts the records at the index (clamped to the list), in their order. */
export function insertRecordsAt<T>(list: T[], index: number, records: readonly T[]): void {
  const tail = list.splice(Math.min(Math.max(index, 0), list.length));
  for (const record of records) list.push(record);
  for (const record of tail) list.push(record);
}

/** Removes the first record with the id; a record that is gone is skipped. */
export function removeRecordById<T extends IdentifiedRecord>(list: T[], id: string): void {
  const index = list.findIndex((record) => record.id === id);
  if (index >= 0) list.splice(index, 1);
}

/** Puts the record in the place of the first record with the id; a record that is gone is skipped. */
export function replaceRecordById<T extends IdentifiedRecord>(list: T[], id: string, record: T): void {
  const index = list.findIndex((candidate) => candidate.id === id);
  if (index >= 0) list[index] = record;
}
