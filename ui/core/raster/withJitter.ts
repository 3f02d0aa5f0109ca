import type { DeformerParams, Jitter } from '../document/deformer';

/**
 * A copy of the params with the jitter set; without a jitter, a copy without
 * one (the params themselves when they had none).
 */
export function withJitter(params: DeformerParams, jitter: Jitter | null | undefined): DeformerParams {
  if (jitter) return { ...params, jitter: { ...jitter } };
  if (params.jitter === undefined) return params;
  const copy = { ...params };
  delete copy.jitter;
  return copy;
}
