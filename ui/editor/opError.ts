import type { OpResult } from '../core/ops/opResult';

/** The op's error text, or null when it succeeded: what the actions that report errors return. */
export function opError(result: OpResult): string | null {
  return result.ok ? null : result.error;
}
