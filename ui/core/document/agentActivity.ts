import type { Document } from './document';

/** How much agents have edited a document. */
export interface AgentActivity {
  /** The number of operations agents applied; above 0. */
  ops: number;
  /** ISO-8601 UTC times with milliseconds of the first and the latest count. */
  firstAt: string;
  lastAt: string;
}

/**
 * Counts n operations that an agent applied. Only a positive whole n counts;
 * the count is no history step, so undo does not take it back.
 */
export function countAgentOps(document: Document, n: number, now: string = new Date().toISOString()): void {
  if (!Number.isInteger(n) || n <= 0) return;
  if (document.agent) {
    document.agent.ops += n;
    document.agent.lastAt = now;
  } else {
    document.agent = { ops: n, firstAt: now, lastAt: now };
  }
}
