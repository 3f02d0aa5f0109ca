import type { Op } from '../core/ops/op';
import { inlinePatternBrush } from '../core/ops/inlinePatternBrush';
import { resolveSelectionMask } from '../core/ops/resolveSelectionMask';
import { withRejectPalette } from '../core/ops/withRejectPalette';
import type { BridgeContext } from '../editor/bridgeContext';

/** Whether a value can be read as an op (an object; the engine names what is wrong with it beyond that). */
export function isOpObject(value: unknown): value is Op {
  return typeof value === 'object' && value !== null;
}

/**
 * An agent's op as the engine may run it: drawing ops that name no palette policy get "reject",
 * a mask of the user's live selection becomes that selection's points, and a stroke with a saved
 * pattern brush carries the brush itself. Throws the refusal when the user has no selection or
 * the brush is not in the library.
 */
export function prepareAgentOp(op: Op, context: BridgeContext): Op {
  const selection = context.getSelection();
  const masked = resolveSelectionMask(withRejectPalette(op), selection?.points ?? null);
  if (typeof masked === 'string') throw new Error(masked);
  const stroked = inlinePatternBrush(masked, context.getCustomBrushes());
  if (typeof stroked === 'string') throw new Error(stroked);
  return stroked;
}
