import type { Point } from '../document/point';
import type { Op } from './op';
import { asksForLiveSelection } from './selectionMaskRequest';

/**
 * An agent's op with a {selection: true} mask turned into the points of the
 * user's current selection, so the engine only ever sees explicit masks;
 * the message when the user has no selection. Other ops come back unchanged.
 */
export function resolveSelectionMask(op: Op, selectionPoints: readonly Point[] | null): Op | string {
  if (!asksForLiveSelection(op)) return op;
  if (!selectionPoints || selectionPoints.length === 0) {
    return 'mask:{selection:true} but the user has no active selection in the GUI';
  }
  return { ...op, mask: { points: selectionPoints.map(({ x, y }) => ({ x, y })) } };
}
