import { deleteCelKeys, storeCels } from './celMapEdits';
import type { Cel } from './document';
import type { HistoryCommand } from './historyCommand';

/** Deletes the cels' keys; undo stores the cel records back. */
export function removeCelsCommand(cels: readonly Cel[]): HistoryCommand {
  const removed = cels.slice();
  return {
    name: 'removeCels',
    do: (document) => deleteCelKeys(document.cels, removed),
    undo: (document) => storeCels(document.cels, removed),
  };
}

/** Deletes the removed cels' keys, then stores the added cels; undo the other way round. */
export function replaceCelsCommand(
  removedCels: readonly Cel[],
  addedCels: readonly Cel[],
  name = 'replaceCels',
): HistoryCommand {
  const removed = removedCels.slice();
  const added = addedCels.slice();
  return {
    name,
    do(document) {
      deleteCelKeys(document.cels, removed);
      storeCels(document.cels, added);
    },
    undo(document) {
      deleteCelKeys(document.cels, added);
      storeCels(document.cels, removed);
    },
  };
}
