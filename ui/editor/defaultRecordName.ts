/**
 * The first free default name of a record kind: "{prefix}-{n}" from the
 * number of records plus one, stepped up while the name is taken.
 */
export function defaultRecordName(prefix: string, names: readonly string[]): string {
  const taken = new Set(names);
  let number = names.length + 1;
  while (taken.has(`${prefix}-${number}`)) number++;
  return `${prefix}-${number}`;
}
