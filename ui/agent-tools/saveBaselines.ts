import type { History } from '../core/document/history';
import { isInsidePart } from '../core/ops/opTarget';

/*
 * The save guard must tell the user's unsaved work from an agent's: the revision each document's
 * history had when an agent first changed it is written once and never moved. A history that is
 * dropped (its tab closed) takes its entry with it.
 */

const baselines = new WeakMap<History, number>();

/** The history that owns the document: while the user edits inside a part, the root document's. */
export function rootHistory(history: History): History {
  return isInsidePart(history) ? history.clipRoot : history;
}

/** Notes the document's revision before an agent's first change to it; later calls change nothing. */
export function noteSaveBaseline(history: History): void {
  const root = rootHistory(history);
  if (!baselines.has(root)) baselines.set(root, root.revision);
}

/** The revision the document had when an agent first changed it; undefined while no agent has. */
export function saveBaseline(history: History): number | undefined {
  return baselines.get(rootHistory(history));
}
