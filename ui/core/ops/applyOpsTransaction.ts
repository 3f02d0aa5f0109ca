import { compositeCommand } from '../document/compositeCommand';
import type { History } from '../document/history';
import { executeOp } from './executeOp';
import type { Op } from './op';
import type { OpResult } from './opResult';
import { isInsidePart, type InsidePartTarget } from './opTarget';
import { runInsidePart } from './runInsidePart';
import { transactionTarget } from './transactionTarget';

export type OpsTransactionResult =
  | { ok: true; results: Omit<Extract<OpResult, { ok: true }>, 'ok'>[] }
  | { ok: false; error: string; failedIndex: number };

/**
 * Runs the ops all-or-nothing and records them as one step "applyOps". On
 * the first failure the document is put back as it was, unrecorded edits
 * included, and nothing is recorded. Inside a part the root document is the
 * one restored, each op passes the inside-part rules, and the step lands on
 * the root's history. Only what the ops touch is remembered, so an op costs
 * the same however many frames and layers the document has.
 */
export function applyOpsTransaction(history: History | InsidePartTarget, ops: readonly Op[]): OpsTransactionResult {
  if (ops.length === 0) return { ok: true, results: [] };
  const owner: History = isInsidePart(history) ? history.clipRoot : (history as History);
  const journal = transactionTarget(owner.doc);
  const results: Omit<Extract<OpResult, { ok: true }>, 'ok'>[] = [];

  for (let index = 0; index < ops.length; index++) {
    const op = ops[index];
    let result: OpResult;
    try {
      result = isInsidePart(history) ? runInsidePart(journal, history.clipId, op) : executeOp(journal, op);
    } catch (error) {
      result = { ok: false, error: error instanceof Error ? error.message : String(error) };
    }
    if (!result.ok) {
      journal.rollBack();
      return { ok: false, error: result.error, failedIndex: index };
    }
    const { ok: _ok, ...kept } = result;
    results.push(kept);
  }

  if (journal.collected.length > 0) owner.pushApplied(compositeCommand(journal.collected, 'applyOps'));
  else owner.touch();
  return { ok: true, results };
}

/** How many ops of the list ran: all on success, those before the failing one otherwise. */
export function countAppliedOps(result: OpsTransactionResult): number {
  return result.ok ? result.results.length : result.failedIndex;
}
