import { refuseDocument } from './unreadableDocument';

/*
 * Tests of values parsed from a document file, where any key may hold any
 * JSON value. A value of null counts as absent, as a missing key does.
 */

export type FileFields = Record<string, unknown>;

/** A JSON object: not null and not a list. */
export function isFileObject(value: unknown): value is FileFields {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function isNonEmptyText(value: unknown): value is string {
  return typeof value === 'string' && value !== '';
}

/** Text with something besides white space. */
export function isNonBlankText(value: unknown): value is string {
  return typeof value === 'string' && value.trim() !== '';
}

export function isIntegerIn(value: unknown, low: number, high: number): value is number {
  return Number.isInteger(value) && (value as number) >= low && (value as number) <= high;
}

/** Whether the value is a position in a list of that length. */
export function isListPosition(value: unknown, length: number): value is number {
  return isIntegerIn(value, 0, length - 1);
}

/** The value as stored when it is text, else the fallback. */
export function textOr(value: unknown, fallback: string): string {
  return typeof value === 'string' ? value : fallback;
}

/** An optional list: empty when absent; a present value that is not a list makes the record unreadable. */
export function optionalList(fields: FileFields, key: string): unknown[] {
  const value = fields[key];
  if (value == null) return [];
  if (!Array.isArray(value)) refuseDocument(`${key} is not a list`);
  return value;
}

/** A list that the record cannot do without. */
export function requiredList(fields: FileFields, key: string): unknown[] {
  const value = fields[key];
  if (!Array.isArray(value)) refuseDocument(`${key} is missing or not a list`);
  return value;
}

/** The entries of a list whose every entry must be an object for the record to be followed. */
export function objectEntries(list: unknown[], key: string): FileFields[] {
  if (!list.every(isFileObject)) refuseDocument(`an entry of ${key} is not an object`);
  return list;
}
