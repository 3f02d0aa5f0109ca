import { cloneDocument } from '../document/cloneDocument';
import { compositeCommand } from '../document/compositeCommand';
import type { History } from '../document/history';
import { collectingTarget } from './collectingTarget';
import { executeOp } from './executeOp';
import type { Op } from './op';
import type { OpResult } from './opResult';
import { isInsidePart, type InsidePartTarget } from './opTarget';
import { restoreDocument } from './restoreDocument';
import { runInsidePart } from './runInsidePart';

export type OpsTransactionResult =
  | { ok: true; results: Omit<Extract<OpResult, { ok: true }>, 'ok'>[] }
  | { ok: false; error: string; failedIndex: number };

/**
 * Runs the ops all-or-nothing and records them as one step "applyOps". On
 * the first failure the document is put back as it was, unrecorded edits
 * included, and nothing is recorded. Inside a part the root document is the
 * one kept and restored, each op passes the inside-part rules, and the step
 * lands on the root's history.
 */
export function applyOpsTransaction(history: History | InsidePartTarget, ops: readonly Op[]): OpsTransactionResult {
  if (ops.length === 0) return { ok: true, results: [] };
  const owner: History = isInsidePart(history) ? history.clipRoot : (history as History);
  const document = owner.doc;
  const snapshot = cloneDocument(document);
  const collecting = collectingTarget(document);
  const results: Omit<Extract<OpResult, { ok: true }>, 'ok'>[] = [];

  for (let index = 0; index < ops.length; index++) {
    const op = ops[index];
    let result: OpResult;
    try {
      result = isInsidePart(history) ? runInsidePart(collecting, history.clipId, op) : executeOp(collecting, op);
    } catch (error) {
      result = { ok: false, error: error instanceof Error ? error.message : String(error) };
    }
    if (!result.ok) {
      // Taking the steps back first returns the records and buffers the history holds.
      collecting.undoCollected();
      restoreDocument(document, snapshot);
      return { ok: false, error: result.error, failedIndex: index };
    }
    const { ok: _ok, ...kept } = result;
    results.push(kept);
  }

  if (collecting.collected.length > 0) owner.pushApplied(compositeCommand(collecting.collected, 'applyOps'));
  else owner.touch();
  return { ok: true, results };
}

/** How many ops of the list ran: all on success, those before the failing one otherwise. */
export function countAppliedOps(result: OpsTransactionResult): number {
  return result.ok ? result.results.length : result.failedIndex;
}
