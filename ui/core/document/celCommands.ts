import { deleteCelKeys, deleteCelsKeepingPlaces, storeCels, storeCelsAtPlaces, type PlacedCel } from './celMapEdits';
import type { Cel } from './document';
import { heldPixelBytes } from './heldPixelBytes';
import type { HistoryCommand } from './historyCommand';

/** Deletes the cels' keys; undo stores the cel records back where they stood. */
export function removeCelsCommand(cels: readonly Cel[]): HistoryCommand {
  const removed = cels.slice();
  let placed: PlacedCel[] = [];
  let undone = false;
  return {
    name: 'removeCels',
    do(document) {
      placed = deleteCelsKeepingPlaces(document.cels, removed);
      undone = false;
    },
    undo(document) {
      storeCelsAtPlaces(document.cels, placed);
      undone = true;
    },
    retainedBytes: () => (undone ? 0 : heldPixelBytes(removed)),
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
  // The side out of the document is the one only the step holds.
  let undone = false;
  return {
    name,
    do(document) {
      placed = deleteCelsKeepingPlaces(document.cels, removed);
      storeCels(document.cels, added);
      undone = false;
    },
    undo(document) {
      deleteCelKeys(document.cels, added);
      storeCelsAtPlaces(document.cels, placed);
      undone = true;
    },
    retainedBytes: () => heldPixelBytes(undone ? added : removed),
  };
}
