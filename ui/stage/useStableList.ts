import { useState } from 'react';

/**
 * The list as first seen while its items stay the same objects: providers that build a new array
 * of the same composites on every call then do not count as a change.
 */
export function useStableList<Item>(list: readonly Item[]): readonly Item[] {
  const [kept, setKept] = useState(list);
  const same = kept.length === list.length && kept.every((item, i) => item === list[i]);
  if (!same) setKept(list);
  return same ? kept : list;
}
