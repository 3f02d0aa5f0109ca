import { celKey } from './cel';
import type { Cel, CelMap } from './document';

/** Stores each cel record itself under its own key. */
export function storeCels(cels: CelMap, records: Iterable<Cel>): void {
  for (const cel of records) cels.set(celKey(cel.layerId, cel.frameId), cel);
}

export function deleteCelKeys(cels: CelMap, records: Iterable<Cel>): void {
  for (const cel of records) cels.delete(celKey(cel.layerId, cel.frameId));
}

/** Deletes every cel whose layer (or frame) is one of the ids. */
export function deleteCelsOf(cels: CelMap, owner: 'layerId' | 'frameId', ids: ReadonlySet<string>): void {
  for (const [key, cel] of cels) if (ids.has(cel[owner])) cels.delete(key);
}

/** A deleted cel record with the place its key had in the map's order; Infinity where the map lacked the key. */
export interface PlacedCel {
  cel: Cel;
  place: number;
}

/**
 * Deletes the records' keys and gives each record with the place its key
 * had, in the map's order, for `storeCelsAtPlaces`: the saved file lists cels
 * in the map's order, so a step that deletes cels keeps their places for its
 * undo. One walk over the map, which ends at the last key found.
 */
export function deleteCelsKeepingPlaces(cels: CelMap, records: readonly Cel[]): PlacedCel[] {
  const wanted = new Map(records.map((cel) => [celKey(cel.layerId, cel.frameId), cel]));
  const placed: PlacedCel[] = [];
  let place = 0;
  for (const key of cels.keys()) {
    if (placed.length === wanted.size) break;
    const cel = wanted.get(key);
    if (cel) placed.push({ cel, place });
    place++;
  }
  const found = new Set(placed.map((entry) => entry.cel));
  for (const cel of wanted.values()) if (!found.has(cel)) placed.push({ cel, place: Infinity });
  deleteCelKeys(cels, records);
  return placed;
}

/**
 * Stores the records back at the places they had before
 * `deleteCelsKeepingPlaces`, so the map's order is the one it had. A map
 * keeps its keys in the order they were set, so the cels from the first such
 * place on are taken out and set again, each behind the records that belong
 * before it; records that belong at the end are appended.
 */
export function storeCelsAtPlaces(cels: CelMap, placed: readonly PlacedCel[]): void {
  const first = placed.length > 0 ? placed[0].place : Infinity;
  let next = 0;
  if (first < cels.size) {
    const behind: [string, Cel][] = [];
    let position = 0;
    for (const entry of cels) if (position++ >= first) behind.push(entry);
    for (const [key] of behind) cels.delete(key);
    for (const [key, cel] of behind) {
      for (; next < placed.length && placed[next].place <= cels.size; next++) storeCels(cels, [placed[next].cel]);
      cels.set(key, cel);
    }
  }
  storeCels(cels, placed.slice(next).map(({ cel }) => cel));
}
