import type { History } from '../core/document/history';
import { applyOpsTransaction } from '../core/ops/applyOpsTransaction';
import type { Op } from '../core/ops/op';
import type { InsidePartTarget } from '../core/ops/opTarget';

/** What a batch of per-layer cel edits did: the first refusal met (or null) and the sum of what changed. */
export interface CelBatchResult {
  error: string | null;
  changed: number;
}

/**
 * Runs one op per layer as a single transaction; an op that fails is
 * dropped and the rest tried again, so the layers that can take the edit get
 * it and the others are left as they were. Only the first refusal is kept.
 */
export function runCelBatch(history: History | InsidePartTarget, ops: readonly Op[]): CelBatchResult {
  let remaining = ops.slice();
  let error: string | null = null;
  while (remaining.length > 0) {
    const result = applyOpsTransaction(history, remaining);
    if (result.ok) return { error, changed: result.results.reduce((sum, kept) => sum + Number(kept.changed), 0) };
    error ??= result.error;
    remaining = remaining.filter((_, index) => index !== result.failedIndex);
  }
  return { error, changed: 0 };
}
