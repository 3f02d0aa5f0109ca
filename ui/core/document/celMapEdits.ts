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
