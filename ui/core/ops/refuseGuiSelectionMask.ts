import type { Op } from './op';
import { asksForLiveSelection } from './selectionMaskRequest';

/**
 * The live selection belongs to the document shown in the active tab, so an
 * op aimed at another document may not use it: the message refusing the
 * op, or null.
 */
export function refuseGuiSelectionMask(op: Op, targetsActiveDocument: boolean): string | null {
  if (targetsActiveDocument || !asksForLiveSelection(op)) return null;
  return (
    'mask:{selection:true} targets the GUI selection, which belongs to the ACTIVE document — ' +
    'pass an explicit mask ({rect}/{points}/{saved}) when targeting a background documentId'
  );
}
