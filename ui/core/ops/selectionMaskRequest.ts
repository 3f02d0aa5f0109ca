import type { Op } from './op';
import { opField } from './op';

/** Whether the op's mask stands for the user's live selection ({selection: true}). */
export function asksForLiveSelection(op: Op): boolean {
  const mask = opField(op, 'mask');
  return typeof mask === 'object' && mask !== null && Object.hasOwn(mask, 'selection') && (mask as { selection: unknown }).selection === true;
}
