import type { History } from '../core/document/history';
import type { HistoryCommand } from '../core/document/historyCommand';
import { rootHistory } from './saveBaselines';

/*
 * Whether one Ctrl+Z takes back what an agent last did to a document: its latest edit recorded a
 * step, and that step is still the one the next undo takes back. An edit that changed nothing
 * records none. A history that is dropped (its tab closed) takes its entry with it.
 */

const latestAgentSteps = new WeakMap<History, HistoryCommand | null>();

/** Notes an agent's edit of the document, given the step the next undo took back before it ran. */
export function noteAgentEdit(history: History, stepBefore: HistoryCommand | null): void {
  const root = rootHistory(history);
  const step = root.latestStep;
  latestAgentSteps.set(root, step !== stepBefore ? step : null);
}

/** Whether the next undo of the document takes back the step that an agent's latest edit recorded. */
export function agentEditUndoable(history: History): boolean {
  const root = rootHistory(history);
  const step = latestAgentSteps.get(root) ?? null;
  return step !== null && root.latestStep === step;
}
