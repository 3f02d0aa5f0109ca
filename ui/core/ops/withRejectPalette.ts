import type { Op } from './op';
import { hasOpKey, opName } from './op';

/** The drawing ops whose colours an agent may not add to the palette unless it says so. */
const rejectByDefaultOps = new Set(['drawPixels', 'fill', 'drawText', 'drawShape', 'drawIsoShape', 'drawStroke', 'drawGradient']);

/**
 * An agent's drawing op with palette "reject" when it names no palette
 * policy, so that a colour outside the palette fails instead of growing the
 * palette unasked. Every other op comes back unchanged.
 */
export function withRejectPalette(op: Op): Op {
  if (!rejectByDefaultOps.has(opName(op)) || hasOpKey(op, 'palette')) return op;
  return { ...op, palette: 'reject' };
}
