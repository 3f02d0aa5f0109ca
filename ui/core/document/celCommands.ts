import { deleteCelKeys, deleteCelsKeepingPlaces, storeCels, storeCelsAtPlaces, type PlacedCel } from './celMapEdits';
import type { Cel } from './document';
import type { HistoryCommand } from './historyCommand';

/** Deletes the cels' keys; undo stores the cel records back where they stood. */
export function removeCelsCommand(cels: readonly Cel[]): HistoryCommand {
  const removed = cels.slice();
  let placed: PlacedCel[] = [];
  return {
    name: 'removeCels',
    do(document) {
      placed = deleteCelsKeepingPlaces(document.cels, removed);
    },
    undo: (document) => storeCelsAtPlaces(document.cels, placed),
  };
}

/**
 * Deletes the removed cels' keys, then stores the added cels; undo the other
 * way round, the removed cels back where they stood.
 */
export function replaceCelsCommand(
  removedCels: readonly Cel[],
  addedCels: readonly Cel[],
  name = 'replaceCels',
): HistoryCommand {
  const removed = removedCels.slice();
  const added = addedCels.slice();
  let placed: PlacedCel[] = [];
  return {
    name,
    do(document) {
      placed = deleteCelsKeepingPlaces(document.cels, removed);
      storeCels(document.cels, added);
    },
    undo(document) {
      deleteCelKeys(document.cels, added);
      storeCelsAtPlaces(document.cels, placed);
    },
  };
}
